// The platform calls on Linux, read from /proc: the panel follows its host by process id and
// finds its own helper processes by their parent ids.
#pragma once

#include "platform.h"

class LinuxPlatform : public Platform
{
public:
    ProcessId currentProcessId() const override;
    bool processExists(ProcessId pid) const override;
    // A pidfd (Linux 5.3 and later); none on older kernels.
    std::unique_ptr<ProcessExitWatch> watchProcessExit(ProcessId pid) const override;
    std::vector<ProcessId> descendants(ProcessId pid) const override;
    bool killProcess(ProcessId pid) const override;
    bool stdinReady(std::chrono::milliseconds timeout) const override;
    // Linux has no window order to ask: always empty.
    std::string firstTopLevelWindowTitle(ProcessId pid) const override;
    // Window managers raise the shown window themselves: nothing to do.
    void bringToFront(ProcessId pid) const override;
};
