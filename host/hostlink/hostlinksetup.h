// What the window needs to follow its host: the system's calls, the behaviour chosen for the
// system, and where host lines come from. Tests give fakes and any of the three behaviours.
#pragma once

#include "hostlinesource.h"
#include "hostlinkbehaviour.h"

#include <memory>

class Platform;

struct HostLinkSetup
{
    std::shared_ptr<const Platform> platform;
    HostLinkBehaviour behaviour;
    std::shared_ptr<HostLineSource> lines;

    // The running system's calls and behaviour, with lines from standard input.
    static HostLinkSetup forThisProcess();
};
