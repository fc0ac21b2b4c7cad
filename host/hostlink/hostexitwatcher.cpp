#include "hostexitwatcher.h"

#include "log/logtexts.h"
#include "log/programlog.h"
#include "selftermination.h"

#include <mutex>
#include <system_error>
#include <thread>

namespace {

// How often the waiting thread looks whether it has been stopped. Only a stopped watcher (a later
// `i` line naming another host) waits this long to let its thread go.
constexpr std::chrono::milliseconds kStopCheckInterval(500);

} // namespace

// Shared by the watcher and its thread, which may outlive the watcher by one turn.
struct HostExitWatcher::Shared
{
    std::mutex mutex;
    HostExitWatcher *owner; // null once the watcher is gone
};

HostExitWatcher::HostExitWatcher(std::shared_ptr<const Platform> platform, ProcessId pid,
                                 QObject *parent)
    : QObject(parent)
    , mShared(std::make_shared<Shared>())
{
    mShared->owner = this;
    connect(this, &HostExitWatcher::exitSeenByWaitingThread, this, &HostExitWatcher::exited,
            Qt::QueuedConnection);
    std::shared_ptr<ProcessExitWatch> watch = platform->watchProcessExit(pid);
    if (!watch)
        return;
    try {
        std::thread(waitThenEnd, mShared, std::move(platform), std::move(watch), pid).detach();
        mWatching = true;
    } catch (const std::system_error &error) {
        // Without a thread to spare, the watchdog's tick is left to notice.
        LOG_INFO("No watch on the host's process: " + QString::fromUtf8(error.what()));
    }
}

void HostExitWatcher::waitThenEnd(const std::shared_ptr<Shared> &shared,
                                  const std::shared_ptr<const Platform> &platform,
                                  const std::shared_ptr<ProcessExitWatch> &watch, ProcessId pid)
{
    for (;;) {
        const bool ended = watch->waitForExit(kStopCheckInterval);
        // Under the lock the watcher cannot be destroyed, and events posted to it before its
        // destruction are dropped with it.
        const std::lock_guard<std::mutex> lock(shared->mutex);
        HostExitWatcher *owner = shared->owner;
        if (!owner)
            return;
        if (ended) {
            LOG_INFO("Host process ended " + QString::number(pid));
            LOG_INFO(LogText::kKillingProcess + QString::number(platform->currentProcessId()));
            emit owner->exitSeenByWaitingThread(pid);
            killDescendantsAndSelf(*platform);
            return;
        }
    }
}

HostExitWatcher::~HostExitWatcher()
{
    const std::lock_guard<std::mutex> lock(mShared->mutex);
    mShared->owner = nullptr;
}
