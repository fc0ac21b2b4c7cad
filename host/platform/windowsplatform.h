// The platform calls on Windows, over the Win32 API and free of Qt: the panel follows its host by
// the title of the host's first top-level window and finds its helper processes in a Toolhelp
// snapshot.
#pragma once

#include "platform.h"

class WindowsPlatform : public Platform
{
public:
    ProcessId currentProcessId() const override;
    bool processExists(ProcessId pid) const override;
    // A wait on the process handle.
    std::unique_ptr<ProcessExitWatch> watchProcessExit(ProcessId pid) const override;
    std::vector<ProcessId> descendants(ProcessId pid) const override;
    bool killProcess(ProcessId pid) const override;
    bool stdinReady(std::chrono::milliseconds timeout) const override;
    std::string firstTopLevelWindowTitle(ProcessId pid) const override;
    // Showing the window is enough on Windows: nothing to do.
    void bringToFront(ProcessId pid) const override;
};
