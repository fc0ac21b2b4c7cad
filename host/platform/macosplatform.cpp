/*
 * Reads process facts from the kernel through sysctl and follows a process's end through a kqueue.
 * processExists and watchProcessExit check the id before narrowing it to a kernel type, and
 * killProcess relies on processExists for that. descendants turns one snapshot of the process
 * table into ProcessEntry rows and leaves the tree walk to descendantsInTable.
 */
#include "macosplatform.h"

#include "bringtofrontcommand.h"
#include "posixprocesscalls.h"
#include "processtree.h"

#include <algorithm>
#include <cerrno>
#include <sys/event.h>
#include <sys/proc.h>
#include <sys/sysctl.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// Joins seconds and microseconds into one number: 12 s and 345 µs give 12000345. The cast comes
// first so that the product is computed in 64 bits.
std::uint64_t startMicroseconds(const kinfo_proc &process)
{
    const timeval &start = process.kp_proc.p_starttime;
    return static_cast<std::uint64_t>(start.tv_sec) * 1000000u
           + static_cast<std::uint64_t>(start.tv_usec);
}

std::vector<kinfo_proc> allProcesses()
{
    // KERN_PROC_ALL takes no argument, so both calls pass a name length of 3 and the last 0 goes
    // unused.
    int query[] = {CTL_KERN, KERN_PROC, KERN_PROC_ALL, 0};
    std::vector<kinfo_proc> processes;
    // Processes started between the size query and the read make the read fail with ENOMEM.
    for (int attempt = 0; attempt < 8; ++attempt) {
        size_t size = 0;
        // A null buffer makes sysctl report only the bytes needed.
        if (::sysctl(query, 3, nullptr, &size, nullptr, 0) != 0)
            return {};
        // Leaves 16 spare records for processes started in between: an estimate of 400 gives room
        // for 416, and if 403 come back the vector shrinks to 403.
        processes.resize(size / sizeof(kinfo_proc) + 16);
        size = processes.size() * sizeof(kinfo_proc);
        if (::sysctl(query, 3, processes.data(), &size, nullptr, 0) == 0) {
            processes.resize(size / sizeof(kinfo_proc));
            return processes;
        }
        if (errno != ENOMEM)
            return {};
    }
    // After eight failed attempts the caller gets an empty table, as after any other error.
    return {};
}

// A kqueue that reports the exit of one process.
class KqueueExitWatch : public ProcessExitWatch
{
public:
    // Takes over the descriptor, which the destructor closes.
    explicit KqueueExitWatch(int kqueue)
        : mKqueue(kqueue)
    {}
    ~KqueueExitWatch() override { ::close(mKqueue); }
    // A copy would close the same descriptor a second time.
    KqueueExitWatch(const KqueueExitWatch &) = delete;
    KqueueExitWatch &operator=(const KqueueExitWatch &) = delete;

    bool waitForExit(std::chrono::milliseconds timeout) override
    {
        // The first successful wait takes the exit event off the queue, so later calls answer from
        // the stored result.
        if (mEnded)
            return true;
        const long long wait = std::max<long long>(timeout.count(), 0);
        // Splits milliseconds into seconds and nanoseconds: 1500 ms becomes 1 s and 500000000 ns.
        // A negative timeout has become 0, which only looks without waiting.
        const timespec limit{static_cast<time_t>(wait / 1000),
                             static_cast<long>(wait % 1000) * 1000000};
        struct kevent event;
        int result;
        do {
            result = ::kevent(mKqueue, nullptr, 0, &event, 1, &limit);
        } while (result < 0 && errno == EINTR);
        mEnded = result > 0;
        return mEnded;
    }

private:
    int mKqueue;
    bool mEnded = false;
};

} // namespace

ProcessId MacOsPlatform::currentProcessId() const
{
    return ::getpid();
}

bool MacOsPlatform::processExists(ProcessId pid) const
{
    if (!isSingleProcessId(pid))
        return false;
    int query[] = {CTL_KERN, KERN_PROC, KERN_PROC_PID, static_cast<int>(pid)};
    kinfo_proc process{};
    size_t size = sizeof process;
    // For an unknown id sysctl can succeed and return no record, so the size is checked as well.
    if (::sysctl(query, 4, &process, &size, nullptr, 0) != 0 || size == 0)
        return false;
    // An ended process that its parent has not reaped yet is gone.
    return process.kp_proc.p_stat != SZOMB;
}

std::unique_ptr<ProcessExitWatch> MacOsPlatform::watchProcessExit(ProcessId pid) const
{
    if (!isSingleProcessId(pid))
        return nullptr;
    const int queue = ::kqueue();
    if (queue < 0)
        return nullptr;
    struct kevent exit;
    EV_SET(&exit, static_cast<uintptr_t>(pid), EVFILT_PROC, EV_ADD, NOTE_EXIT, 0, nullptr);
    if (::kevent(queue, &exit, 1, nullptr, 0, nullptr) == 0)
        return std::make_unique<KqueueExitWatch>(queue);
    // Saved before close, which may overwrite errno.
    const int error = errno;
    ::close(queue);
    // The filter cannot be added for a process that has already ended.
    if (error == ESRCH)
        return std::make_unique<EndedProcessWatch>();
    return nullptr;
}

std::vector<ProcessId> MacOsPlatform::descendants(ProcessId pid) const
{
    std::vector<ProcessEntry> table;
    for (const kinfo_proc &process : allProcesses())
        table.push_back(
            {process.kp_proc.p_pid, process.kp_eproc.e_ppid, startMicroseconds(process)});
    return descendantsInTable(pid, table);
}

bool MacOsPlatform::killProcess(ProcessId pid) const
{
    // The existence check makes an ended but unreaped process give false.
    return processExists(pid) && killSingleProcess(pid);
}

bool MacOsPlatform::stdinReady(std::chrono::milliseconds timeout) const
{
    return standardInputReady(timeout);
}

std::string MacOsPlatform::firstTopLevelWindowTitle(ProcessId) const
{
    return {};
}

void MacOsPlatform::bringToFront(ProcessId pid) const
{
    runWithoutStandardStreams(bringToFrontArguments(pid));
}
