#include "hostlink.h"

#include "hostexitwatcher.h"
#include "hostline.h"
#include "hostpresence.h"
#include "inputhangupwatch.h"
#include "log/programlog.h"
#include "selftermination.h"
#include "worker.h"

#include <QThread>
#include <QTimer>

#include <stdexcept>

HostLink::HostLink(HostLinkSetup setup, QObject *parent)
    : QObject(parent)
    , mSetup(std::move(setup))
    , mHost(std::make_shared<HostPresence>(mSetup.platform))
{
    if (mSetup.watchInputHangup)
        watchInputHangup(mSetup.platform);
}

ProcessId HostLink::hostPid() const
{
    return mHost->pid();
}

void HostLink::start()
{
    if (mStarted)
        return;
    mStarted = true;
    initialStdin();
    if (mSetup.behaviour.readerThread)
        startStdinReader();
    startTimer();
}

bool HostLink::writeOpenRequest(const QString &path)
{
    const QByteArray request = path.toLocal8Bit() + "\r\n";
    return std::fwrite(request.constData(), 1, request.size(), mSetup.openRequests)
               == static_cast<size_t>(request.size())
           && std::fflush(mSetup.openRequests) == 0;
}

void HostLink::initialStdin()
{
    LOG_INFO("Event recieved");
    const std::optional<QString> line = mSetup.lines->readLine();
    if (!line) {
        onHostInputEnded();
        return;
    }
    LOG_INFO("DAM input type " + line->left(1));
    readStdin(*line);
}

void HostLink::readStdinFromThread(const QString &line)
{
    LOG_INFO("Output " + line);
    readStdin(line);
}

void HostLink::checkStdin()
{
    if (mSetup.lines->lineReady(std::chrono::milliseconds(1)))
        initialStdin();
}

void HostLink::readStdin(const QString &line)
{
    const HostLine hostLine = parseHostLine(line);
    if (hostLine.letter == QLatin1Char('l')) {
        emit showRequested();
        if (mSetup.behaviour.bringToFrontOnShow)
            mSetup.platform->bringToFront(mSetup.platform->currentProcessId());
        return;
    }
    emit renderingOver();

    std::optional<QString> path;
    switch (hostLine.letter.unicode()) {
    case 'i': {
        const std::optional<HostIdentity> identity = parseHostIdentity(hostLine.payload);
        if (!identity) {
            LOG_INFO("Ignored host line without a process id and a path: " + line);
            return;
        }
        LOG_INFO(QStringLiteral("[%1, %2]").arg(identity->pid).arg(identity->path));
        const bool newHost = identity->pid != mHost->pid();
        mHost->setPid(identity->pid);
        LOG_INFO("Host PID " + QString::number(mHost->pid()));
        // A running watchdog follows the new host; the exit wait must follow it too.
        if (newHost && isWatchdogRunning())
            watchHostExit();
        path = identity->path;
        LOG_INFO("Initial filepath " + *path);
        break;
    }
    case 'f':
        path = hostLine.payload;
        LOG_INFO("Loaded filepath " + *path);
        break;
    case 's':
        path = hostLine.payload;
        LOG_INFO("Saved filepath " + *path);
        break;
    case 'r':
        path = hostLine.payload;
        if (!path->isEmpty())
            emit rendering(*path);
        break;
    default:
        break;
    }
    LOG_INFO("Current document path " + path.value_or(QStringLiteral("None")));

    if (!path || path->size() < 2)
        return;
    if (hostLine.letter == QLatin1Char('i') || hostLine.letter == QLatin1Char('f'))
        emit documentOpened(*path);
    else if (hostLine.letter == QLatin1Char('s'))
        emit documentSaved(*path);
}

void HostLink::startStdinReader()
{
    try {
        worker_thread = new QThread;
        LOG_INFO(QStringLiteral("Worker thread QThread(0x%1)")
                     .arg(reinterpret_cast<quintptr>(worker_thread), 0, 16));
        LOG_INFO(QStringLiteral("Main app thread after setting worker QThread(0x%1)")
                     .arg(reinterpret_cast<quintptr>(thread()), 0, 16));
        worker = new Worker(mSetup.lines, mHost, mSetup.platform);
        worker->moveToThread(worker_thread);
        connect(worker_thread, &QThread::started, worker, &Worker::run);
        connect(worker, &Worker::finished, worker_thread, &QThread::quit);
        connect(worker, &Worker::finished, worker, &QObject::deleteLater);
        connect(worker_thread, &QThread::finished, worker_thread, &QObject::deleteLater);
        connect(worker, &Worker::result, this, &HostLink::readStdinFromThread);
        connect(worker, &Worker::inputEnded, this, &HostLink::onHostInputEnded);
        worker_thread->start();
    } catch (const std::exception &error) {
        LOG_INFO("Thread exception " + QString::fromUtf8(error.what()));
    }
}

void HostLink::onHostInputEnded()
{
    // The host closed our standard input or is gone: nobody is left to drive the panel.
    LOG_INFO("Host input ended");
    endDamProc();
}

void HostLink::startTimer()
{
    if (!mHost->isKnown() || !mSetup.platform->processExists(mHost->pid()))
        return;
    timer_obj = new QTimer(this);
    if (mSetup.behaviour.hostCheck == HostCheck::WindowTitle)
        connect(timer_obj, &QTimer::timeout, this, &HostLink::isWinHostRunning);
    else
        connect(timer_obj, &QTimer::timeout, this, &HostLink::isHostRunning);
    timer_obj->start(1000);
    watchHostExit();
}

void HostLink::watchHostExit()
{
    delete mExitWatcher;
    mExitWatcher = new HostExitWatcher(mSetup.platform, mHost->pid(), this);
    connect(mExitWatcher, &HostExitWatcher::exited, this, &HostLink::onHostExited);
}

void HostLink::onHostExited()
{
    // The watcher's thread is ending the process; nothing is left for the tick to do.
    if (timer_obj)
        timer_obj->stop();
    emit hostGone();
}

bool HostLink::isWatchdogRunning() const
{
    return timer_obj && timer_obj->isActive();
}

bool HostLink::isWatchingHostExit() const
{
    return mExitWatcher && mExitWatcher->isWatching();
}

void HostLink::isWinHostRunning()
{
    LOG_DEBUG("Host app is active");
    if (!mHost->isKnown())
        return;
    const std::string title = mSetup.platform->firstTopLevelWindowTitle(mHost->pid());
    if (title.empty() || title == "no title")
        endDamProc();
}

void HostLink::isHostRunning()
{
    LOG_DEBUG("Host app is active");
    if (mHost->isGone()) {
        endDamProc();
        return;
    }
    // With a reader thread, lines never wait for the tick.
    if (!mSetup.behaviour.readerThread)
        checkStdin();
}

void HostLink::endDamProc()
{
    if (timer_obj)
        timer_obj->stop();
    emit hostGone();
    LOG_INFO("Killing DAM pid" + QString::number(mSetup.platform->currentProcessId()));
    killDescendantsAndSelf(*mSetup.platform);
}
