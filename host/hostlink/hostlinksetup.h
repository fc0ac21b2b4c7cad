// What the host link needs: the system's calls, the behaviour chosen for the system, where host
// lines come from and where open requests go. Tests give fakes and any of the three behaviours.
#pragma once

#include "hostlinesource.h"
#include "hostlinkbehaviour.h"

#include <cstdio>
#include <memory>

class Platform;

struct HostLinkSetup
{
    std::shared_ptr<const Platform> platform;
    HostLinkBehaviour behaviour;
    std::shared_ptr<HostLineSource> lines;
    std::FILE *openRequests = stdout;
    // Whether the end of standard input is watched for from the start, before the first read.
    bool watchInputHangup = false;

    // The running system's calls and behaviour, with lines from standard input and open requests
    // to standard output.
    static HostLinkSetup forThisProcess();
};
