// The host as the panel knows it: its process id from the host's latest `i` line (0: unknown) and
// whether that process has gone. The GUI thread sets the id; the reader thread reads it too.
#pragma once

#include "platform/platform.h"

#include <atomic>
#include <memory>

class HostPresence
{
public:
    explicit HostPresence(std::shared_ptr<const Platform> platform)
        : mPlatform(std::move(platform))
    {}

    ProcessId pid() const { return mPid.load(); }
    void setPid(ProcessId pid) { mPid.store(pid); }
    bool isKnown() const { return pid() != 0; }

    // The one test of "the host has gone" by process id: known, and no such process runs.
    bool isGone() const
    {
        const ProcessId host = pid();
        return host != 0 && !mPlatform->processExists(host);
    }

private:
    std::shared_ptr<const Platform> mPlatform;
    std::atomic<ProcessId> mPid{0};
};
