// What the panel process needs from the operating system to follow its host and end itself: process
// existence, the end of a process as it happens, the process tree, killing, standard-input
// readiness, window titles and bringing a process to the front. Free of Qt, so that each system's
// implementation builds with its own SDK.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using ProcessId = std::int64_t;

// A hold on one process that the system signals when the process ends (a pidfd on Linux, the
// process handle on Windows, a kqueue process filter on macOS), so that its end is seen at once
// instead of at the next poll. Taken while the process is known to run, it keeps following that
// process even if its id is later handed to another.
class ProcessExitWatch
{
public:
    virtual ~ProcessExitWatch() = default;

    // Whether the process has ended, waiting at most the timeout for it to end. Ending includes
    // a zombie that its parent has not reaped yet.
    virtual bool waitForExit(std::chrono::milliseconds timeout) = 0;
};

// The watch of a process that had already ended when the watch was asked for.
class EndedProcessWatch : public ProcessExitWatch
{
public:
    bool waitForExit(std::chrono::milliseconds) override { return true; }
};

class Platform
{
public:
    virtual ~Platform() = default;

    virtual ProcessId currentProcessId() const = 0;

    // Whether a process with this id exists now (a zombie that has not been reaped counts as gone).
    virtual bool processExists(ProcessId pid) const = 0;

    // A watch on the end of the process; none where the system cannot follow it (then only
    // processExists tells). A process that has already ended gives a watch that reports it at once.
    virtual std::unique_ptr<ProcessExitWatch> watchProcessExit(ProcessId pid) const = 0;

    // Every descendant of the process at every depth, found by walking the process tree (parents
    // listed before their children). Never by process group: the group may be the host's.
    virtual std::vector<ProcessId> descendants(ProcessId pid) const = 0;

    // Kills the process at once; false when it had already ended or cannot be killed.
    virtual bool killProcess(ProcessId pid) const = 0;

    // Whether standard input has data (or end of input) to read within the timeout.
    virtual bool stdinReady(std::chrono::milliseconds timeout) const = 0;

    // The title (UTF-8) of the first top-level window, in the system's window order, that belongs
    // to the process; empty when it has none or the system has no such notion.
    virtual std::string firstTopLevelWindowTitle(ProcessId pid) const = 0;

    // Makes the process the frontmost application, where the system needs to be asked for it.
    virtual void bringToFront(ProcessId pid) const = 0;
};

// The implementation for the system the program is built for.
std::unique_ptr<Platform> createPlatform();
