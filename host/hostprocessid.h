// The host's process id as the host last gave it (0: unknown). The GUI thread writes it; the
// standard-input reader thread and the window's load handler read it.
#pragma once

#include <QtGlobal>

namespace HostProcessId {

qint64 get();
void set(qint64 pid);
inline bool isKnown()
{
    return get() != 0;
}

} // namespace HostProcessId
