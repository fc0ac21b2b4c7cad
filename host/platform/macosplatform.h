// The platform calls on macOS: the panel follows its host by process id, finds its helper processes
// in the kernel's process table, and asks System Events to bring it to the front.
#pragma once

#include "platform.h"

class MacOsPlatform : public Platform
{
public:
    ProcessId currentProcessId() const override;
    bool processExists(ProcessId pid) const override;
    // A kqueue with a process filter for the exit.
    std::unique_ptr<ProcessExitWatch> watchProcessExit(ProcessId pid) const override;
    std::vector<ProcessId> descendants(ProcessId pid) const override;
    bool killProcess(ProcessId pid) const override;
    bool stdinReady(std::chrono::milliseconds timeout) const override;
    // The host is followed by process id on macOS: always empty.
    std::string firstTopLevelWindowTitle(ProcessId pid) const override;
    // Runs osascript and waits for it; its result is of no use to the panel.
    void bringToFront(ProcessId pid) const override;
};
