// Finds every descendant of a process in a snapshot of the process table. Each system's
// implementation lists (process, parent, start time) and leaves the walk to this one place.
#pragma once

#include "platform.h"

#include <cstdint>
#include <vector>

struct ProcessEntry
{
    ProcessId pid = 0;
    ProcessId parentPid = 0;
    // In any unit that grows with time, the same for all entries of one snapshot; 0 when unknown.
    std::uint64_t startTime = 0;
};

// Descendants of root at every depth, parents before their children; root itself is not listed.
// A process that started before the process its parent id names is not that process's child: the
// parent id is stale and has been handed to a newer process (Windows keeps such ids).
std::vector<ProcessId> descendantsInTable(ProcessId root, const std::vector<ProcessEntry> &table);
