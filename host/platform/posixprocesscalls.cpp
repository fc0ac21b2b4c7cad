/*
 * Wraps the POSIX calls for killing, polling standard input and running a child. Waits interrupted
 * by a signal are resumed instead of being reported as failures.
 */
#include "posixprocesscalls.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

bool isSingleProcessId(ProcessId pid)
{
    // kill takes 0 and negative ids as groups of processes. The upper bound stops an id from
    // changing when narrowed: 4294967297 would become 1 in a 32-bit pid_t.
    return pid > 0 && pid <= std::numeric_limits<pid_t>::max();
}

bool killSingleProcess(ProcessId pid)
{
    return isSingleProcessId(pid) && ::kill(static_cast<pid_t>(pid), SIGKILL) == 0;
}

bool standardInputReady(std::chrono::milliseconds timeout)
{
    using Clock = std::chrono::steady_clock;
    // A fixed deadline keeps interruptions from stretching the wait: 1000 ms interrupted after 300
    // resumes with about 700.
    const Clock::time_point deadline = Clock::now() + timeout;
    for (;;) {
        const auto left
            = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now())
                  .count();
        // A passed deadline must become 0, because poll waits without limit on a negative timeout.
        const long long wait = std::clamp<long long>(left, 0, std::numeric_limits<int>::max());
        pollfd input{0, POLLIN, 0};
        const int result = ::poll(&input, 1, static_cast<int>(wait));
        if (result > 0)
            return (input.revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) != 0;
        if (result == 0 || errno != EINTR)
            return false;
    }
}

int runWithoutStandardStreams(const std::vector<std::string> &arguments)
{
    if (arguments.empty())
        return -1;
    std::vector<char *> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t streams;
    posix_spawn_file_actions_init(&streams);
    // Keeps the child from consuming the panel's input or writing into its standard output;
    // standard error stays shared.
    posix_spawn_file_actions_addopen(&streams, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&streams, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, argv[0], &streams, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&streams);
    if (spawned != 0)
        return -1;

    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    // A child ended by a signal has no exit code and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
