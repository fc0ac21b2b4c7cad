// Who opens a file that page script asks to open. Where the host application is not a
// single-instance program (Windows, Linux), the panel hands it an open request on standard output
// and opens nothing itself; on macOS the system opens the file and the running host receives it.
#pragma once

enum class OpenRequestPolicy { HostOpensFromRequestLine, SystemOpensFile };

constexpr OpenRequestPolicy defaultOpenRequestPolicy()
{
#ifdef __APPLE__
    return OpenRequestPolicy::SystemOpensFile;
#else
    return OpenRequestPolicy::HostOpensFromRequestLine;
#endif
}
