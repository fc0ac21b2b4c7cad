// Waits on its own thread for the host process to end, where the system can say so at once, and
// then ends this process with all its descendants right there, as the reader thread does: the GUI
// thread may be busy (a burst of host lines, the page), and every hop between threads costs time
// on a loaded machine. It sees the host's death within milliseconds even while the host's end of
// our standard input stays open (a helper of the host may hold it), which the watchdog's
// one-second tick would only see at its next turn.
#pragma once

#include "platform/platform.h"

#include <QObject>

#include <memory>

class HostExitWatcher : public QObject
{
    Q_OBJECT

public:
    // Starts watching at once; watches nothing where the system cannot follow the process.
    HostExitWatcher(std::shared_ptr<const Platform> platform, ProcessId pid,
                    QObject *parent = nullptr);
    // Stops watching: the waiting thread ends at its next turn and does nothing more.
    ~HostExitWatcher() override;

    bool isWatching() const { return mWatching; }

signals:
    // The host has ended and the process is being ended; delivered on the thread that created the
    // watcher (only seen where killing does not end the process, as in tests).
    void exited(ProcessId pid);
    // Emitted on the waiting thread; reaches `exited` through the event loop of the watcher's
    // thread.
    void exitSeenByWaitingThread(ProcessId pid);

private:
    struct Shared;
    // The waiting thread's work.
    static void waitThenEnd(const std::shared_ptr<Shared> &shared,
                            const std::shared_ptr<const Platform> &platform,
                            const std::shared_ptr<ProcessExitWatch> &watch, ProcessId pid);

    std::shared_ptr<Shared> mShared;
    bool mWatching = false;
};
