// Picks the platform calls of the system the program is built for; only that system's
// implementation is compiled in.
#include "platform.h"

#if defined(_WIN32)
#include "windowsplatform.h"
using SystemPlatform = WindowsPlatform;
#elif defined(__APPLE__)
#include "macosplatform.h"
using SystemPlatform = MacOsPlatform;
#else
#include "linuxplatform.h"
using SystemPlatform = LinuxPlatform;
#endif

std::unique_ptr<Platform> createPlatform()
{
    return std::make_unique<SystemPlatform>();
}
