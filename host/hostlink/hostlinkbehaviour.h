// How the panel follows its host on each system. Windows: a reader thread takes every host line and
// the watchdog tests the host's window title. macOS: the watchdog's tick reads one line at a time,
// tests the host's process id and brings the panel to the front on request. Linux runs a reader
// thread like Windows (its hosts are not single-instance either) and tests the process id.
#pragma once

#include "linesplitter.h"

enum class HostCheck { WindowTitle, ProcessId };

struct HostLinkBehaviour
{
    bool readerThread;
    HostCheck hostCheck;
    LineEnds lineEnds;
    bool bringToFrontOnShow;

    static constexpr HostLinkBehaviour forWindows()
    {
        return {true, HostCheck::WindowTitle, LineEnds::Universal, false};
    }
    static constexpr HostLinkBehaviour forMacos()
    {
        return {false, HostCheck::ProcessId, LineEnds::LineFeed, true};
    }
    static constexpr HostLinkBehaviour forLinux()
    {
        return {true, HostCheck::ProcessId, LineEnds::LineFeed, false};
    }
    static constexpr HostLinkBehaviour forThisSystem()
    {
#if defined(_WIN32)
        return forWindows();
#elif defined(__APPLE__)
        return forMacos();
#else
        return forLinux();
#endif
    }
};
