// Fixes glibc's threshold for serving large allocations from their own mappings; see the header.
#include "heapretention.h"

#include <cstdlib>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// glibc's own starting threshold; setting it explicitly is what stops it from rising.
constexpr int kLargeAllocationBytes = 128 * 1024;

} // namespace

void limitHeapRetention()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, kLargeAllocationBytes);
    // The helper processes are separate programs: they read the same setting from the environment
    // at their start. A setting the user gave comes after ours and wins.
    std::string tunables = "glibc.malloc.mmap_threshold=" + std::to_string(kLargeAllocationBytes);
    if (const char *given = std::getenv("GLIBC_TUNABLES"); given && *given)
        tunables += std::string(":") + given;
    setenv("GLIBC_TUNABLES", tunables.c_str(), 1);
#endif
}
