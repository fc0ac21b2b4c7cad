#include "selftermination.h"

#include "platform/platform.h"

void killDescendantsAndSelf(const Platform &platform)
{
    const ProcessId self = platform.currentProcessId();
    // One that has ended since it was listed is simply skipped by the kill.
    for (const ProcessId descendant : platform.descendants(self))
        platform.killProcess(descendant);
    platform.killProcess(self);
}
