#include "linuxplatform.h"

#include "posixprocesscalls.h"
#include "processtree.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <poll.h>
#include <sstream>
#include <sys/syscall.h>
#include <unistd.h>

#ifndef SYS_pidfd_open
#define SYS_pidfd_open 434 // the same number on every architecture
#endif

namespace {

struct ProcStat
{
    char state = '?';
    ProcessEntry entry;
};

// /proc/<pid>/stat: "pid (command) state ppid ... starttime ...". The command may hold blanks and
// parentheses, so the fields are counted from the last closing parenthesis.
std::optional<ProcStat> readProcStat(ProcessId pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(file, line))
        return std::nullopt;
    const std::size_t commandEnd = line.rfind(')');
    if (commandEnd == std::string::npos)
        return std::nullopt;

    std::istringstream fields(line.substr(commandEnd + 1));
    ProcStat stat;
    stat.entry.pid = pid;
    fields >> stat.state >> stat.entry.parentPid;
    // starttime is field 22; state (field 3) and ppid (field 4) have been read.
    std::string skipped;
    for (int field = 5; field < 22; ++field)
        fields >> skipped;
    fields >> stat.entry.startTime;
    if (!fields)
        return std::nullopt;
    return stat;
}

std::vector<ProcessEntry> processTable()
{
    std::vector<ProcessEntry> table;
    const std::unique_ptr<DIR, int (*)(DIR *)> proc(::opendir("/proc"), ::closedir);
    if (!proc)
        return table;
    while (const dirent *item = ::readdir(proc.get())) {
        char *end = nullptr;
        const long long pid = std::strtoll(item->d_name, &end, 10);
        if (end == item->d_name || *end != '\0')
            continue;
        // A process that ended since the directory was read is simply left out.
        if (const std::optional<ProcStat> stat = readProcStat(pid))
            table.push_back(stat->entry);
    }
    return table;
}

// A pidfd turns readable when its process ends.
class PidfdExitWatch : public ProcessExitWatch
{
public:
    explicit PidfdExitWatch(int pidfd)
        : mPidfd(pidfd)
    {}
    ~PidfdExitWatch() override { ::close(mPidfd); }
    PidfdExitWatch(const PidfdExitWatch &) = delete;
    PidfdExitWatch &operator=(const PidfdExitWatch &) = delete;

    bool waitForExit(std::chrono::milliseconds timeout) override
    {
        const int wait = static_cast<int>(
            std::clamp<long long>(timeout.count(), 0, std::numeric_limits<int>::max()));
        pollfd ended{mPidfd, POLLIN, 0};
        int result;
        do {
            result = ::poll(&ended, 1, wait);
        } while (result < 0 && errno == EINTR);
        return result > 0;
    }

private:
    int mPidfd;
};

} // namespace

ProcessId LinuxPlatform::currentProcessId() const
{
    return ::getpid();
}

bool LinuxPlatform::processExists(ProcessId pid) const
{
    if (!isSingleProcessId(pid))
        return false;
    const std::optional<ProcStat> stat = readProcStat(pid);
    // Z: ended, waiting for its parent to reap it; X: being torn down.
    return stat && stat->state != 'Z' && stat->state != 'X';
}

std::unique_ptr<ProcessExitWatch> LinuxPlatform::watchProcessExit(ProcessId pid) const
{
    if (!isSingleProcessId(pid))
        return nullptr;
    const long pidfd = ::syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0);
    if (pidfd >= 0)
        return std::make_unique<PidfdExitWatch>(static_cast<int>(pidfd));
    if (errno == ESRCH)
        return std::make_unique<EndedProcessWatch>();
    return nullptr;
}

std::vector<ProcessId> LinuxPlatform::descendants(ProcessId pid) const
{
    return descendantsInTable(pid, processTable());
}

bool LinuxPlatform::killProcess(ProcessId pid) const
{
    return processExists(pid) && killSingleProcess(pid);
}

bool LinuxPlatform::stdinReady(std::chrono::milliseconds timeout) const
{
    return standardInputReady(timeout);
}

std::string LinuxPlatform::firstTopLevelWindowTitle(ProcessId) const
{
    return {};
}

void LinuxPlatform::bringToFront(ProcessId) const
{}
