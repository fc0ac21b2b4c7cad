/*
 * Builds the setup for the running system; the line source holds only a reference to the platform,
 * which the setup's shared pointer keeps alive.
 */
#include "hostlinksetup.h"

#include "platform/platform.h"
#include "stdinlinesource.h"

HostLinkSetup HostLinkSetup::forThisProcess()
{
    std::shared_ptr<const Platform> platform = createPlatform();
    const HostLinkBehaviour behaviour = HostLinkBehaviour::forThisSystem();
    auto lines = std::make_shared<StdinLineSource>(*platform, behaviour.lineEnds);
    return {platform, behaviour, lines, stdout, true};
}
