#include "processtree.h"

#include <cstddef>
#include <unordered_map>
#include <unordered_set>

namespace {

bool startedBefore(std::uint64_t child, std::uint64_t parent)
{
    return child != 0 && parent != 0 && child < parent;
}

} // namespace

std::vector<ProcessId> descendantsInTable(ProcessId root, const std::vector<ProcessEntry> &table)
{
    std::unordered_map<ProcessId, std::uint64_t> startTimeOf;
    for (const ProcessEntry &entry : table)
        startTimeOf[entry.pid] = entry.startTime;

    std::unordered_map<ProcessId, std::vector<ProcessId>> childrenOf;
    for (const ProcessEntry &entry : table) {
        const auto parent = startTimeOf.find(entry.parentPid);
        if (parent != startTimeOf.end() && startedBefore(entry.startTime, parent->second))
            continue;
        childrenOf[entry.parentPid].push_back(entry.pid);
    }

    // Breadth first in table order, so every process comes after its parent; the seen set ends any
    // cycle that stale parent ids with unknown start times can still form.
    std::vector<ProcessId> found;
    std::unordered_set<ProcessId> seen{root};
    ProcessId parent = root;
    for (std::size_t next = 0;; ++next) {
        const auto children = childrenOf.find(parent);
        if (children != childrenOf.end()) {
            for (const ProcessId child : children->second) {
                if (seen.insert(child).second)
                    found.push_back(child);
            }
        }
        if (next == found.size())
            break;
        parent = found[next];
    }
    return found;
}
