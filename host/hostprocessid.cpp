/*
 * Keeps one id for the whole process in an atomic, so threads share it without a lock.
 */
#include "hostprocessid.h"

#include <atomic>

namespace {

std::atomic<qint64> processWideHostPid{0};

} // namespace

namespace HostProcessId {

qint64 get()
{
    return processWideHostPid.load();
}

void set(qint64 pid)
{
    processWideHostPid.store(pid);
}

} // namespace HostProcessId
