// Fixes glibc's threshold for serving large allocations from their own mappings and caps its
// arenas; see the header.
#include "heapretention.h"

#include <cstdlib>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// glibc's own starting threshold; setting it explicitly is what stops it from rising.
constexpr int kLargeAllocationBytes = 128 * 1024;
// glibc gives each new thread an arena of its own, up to eight per processor, and each arena keeps
// what was freed in it. The engine's processes run tens of threads; two arenas keep less.
constexpr int kArenas = 2;

} // namespace

void limitHeapRetention()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, kLargeAllocationBytes);
    mallopt(M_ARENA_MAX, kArenas);
    // The helper processes are separate programs: they read the same settings from the environment
    // at their start. A setting the user gave comes after ours and wins.
    std::string tunables = "glibc.malloc.mmap_threshold=" + std::to_string(kLargeAllocationBytes)
                           + ":glibc.malloc.arena_max=" + std::to_string(kArenas);
    if (const char *given = std::getenv("GLIBC_TUNABLES"); given && *given)
        tunables += std::string(":") + given;
    setenv("GLIBC_TUNABLES", tunables.c_str(), 1);
#endif
}
