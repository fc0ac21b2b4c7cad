// How the panel follows its host on each system. Windows: a reader thread takes every host line,
// the watchdog tests the host's window title, and the host opens a file from the open request the
// panel writes. macOS: the watchdog's tick reads one line at a time and tests the host's process
// id, the panel comes to the front on request, and the system opens files (the running host
// receives them). Linux runs a reader thread and writes open requests like Windows (its hosts are
// not single-instance either) and tests the process id.
#pragma once

#include "linesplitter.h"

enum class HostCheck { WindowTitle, ProcessId };

struct HostLinkBehaviour
{
    bool readerThread;
    HostCheck hostCheck;
    LineEnds lineEnds;
    bool bringToFrontOnShow;
    bool hostOpensFromRequestLine;

    static constexpr HostLinkBehaviour forWindows()
    {
        return {true, HostCheck::WindowTitle, LineEnds::Universal, false, true};
    }
    static constexpr HostLinkBehaviour forMacos()
    {
        return {false, HostCheck::ProcessId, LineEnds::LineFeed, true, false};
    }
    static constexpr HostLinkBehaviour forLinux()
    {
        return {true, HostCheck::ProcessId, LineEnds::LineFeed, false, true};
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
