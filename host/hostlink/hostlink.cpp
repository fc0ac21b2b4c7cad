/*
 * Turns host lines into signals and ends the process tree once the host is gone. start() reads the
 * first line on the calling thread; later ones come from the Worker through queued signals or,
 * without a reader thread, from the watchdog's tick, and both ways meet in handleLine. The end of
 * input and a failed tick check lead to endProcessTree, while the exit watcher kills from its own
 * thread and only reports back here. The host's id lives in mHost, which the Worker shares.
 */
#include "hostlink.h"

#include "hostexitwatcher.h"
#include "hostline.h"
#include "hostpresence.h"
#include "log/logtexts.h"
#include "log/programlog.h"
#include "selftermination.h"
#include "worker.h"

#include <QThread>
#include <QTimer>

#include <stdexcept>

namespace {

QString threadDescription(const QThread *thread)
{
    return QStringLiteral("QThread(0x%1)").arg(reinterpret_cast<quintptr>(thread), 0, 16);
}

} // namespace

// mSetup is declared before mHost, so it is already filled when mHost takes the platform from it.
HostLink::HostLink(HostLinkSetup setup, QObject *parent)
    : QObject(parent)
    , mSetup(std::move(setup))
    , mHost(std::make_shared<HostPresence>(mSetup.platform))
{}

ProcessId HostLink::hostPid() const
{
    return mHost->pid();
}

void HostLink::start()
{
    if (mStarted)
        return;
    mStarted = true;
    // This read must come first: an `i` line gives the host id without which startWatchdog does
    // nothing, and the reader thread does not yet compete for the line source.
    readNextLine();
    if (mSetup.behaviour.readerThread)
        startReaderThread();
    startWatchdog();
}

bool HostLink::writeOpenRequest(const QString &path)
{
    const QByteArray request = path.toLocal8Bit() + "\r\n";
    // The flush is part of the test, because fwrite may succeed by only filling the buffer. A
    // short write skips the flush and gives false.
    return std::fwrite(request.constData(), 1, request.size(), mSetup.openRequests)
               == static_cast<size_t>(request.size())
           && std::fflush(mSetup.openRequests) == 0;
}

void HostLink::readNextLine()
{
    LOG_INFO(LogText::kEventReceived);
    const std::optional<QString> line = mSetup.lines->readLine();
    if (!line) {
        onHostInputEnded();
        return;
    }
    LOG_INFO(LogText::kInputType + line->left(1));
    handleLine(*line);
}

void HostLink::handleLineFromReader(const QString &line)
{
    LOG_INFO(LogText::kLineFromReader + line);
    handleLine(line);
}

void HostLink::readLineIfReady()
{
    // An input already found to have ended counts as ready too; the read then yields no line and
    // leads to onHostInputEnded.
    if (mSetup.lines->lineReady(std::chrono::milliseconds(1)))
        readNextLine();
}

void HostLink::handleLine(const QString &line)
{
    const HostLine hostLine = parseHostLine(line);
    if (hostLine.letter == QLatin1Char('l')) {
        emit showRequested();
        if (mSetup.behaviour.bringToFrontOnShow)
            mSetup.platform->bringToFront(mSetup.platform->currentProcessId());
        return;
    }
    // Comes before the line's own signals, so two `r` lines in a row give an end and a new start
    // for the second. An `l` line has returned above and leaves a rendering as it is.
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
        // Compared before setPid overwrites the former id; afterwards the two would be equal.
        const bool newHost = identity->pid != mHost->pid();
        mHost->setPid(identity->pid);
        LOG_INFO(LogText::kHostPid + QString::number(mHost->pid()));
        // A running watchdog follows the new host; the exit wait must follow it too.
        if (newHost && isWatchdogRunning())
            watchHostExit();
        path = identity->path;
        LOG_INFO(LogText::kInitialPath + *path);
        break;
    }
    case 'f':
        path = hostLine.payload;
        LOG_INFO(LogText::kLoadedPath + *path);
        break;
    case 's':
        path = hostLine.payload;
        LOG_INFO(LogText::kSavedPath + *path);
        break;
    case 'r':
        path = hostLine.payload;
        // An `r` line without a path only ends the previous rendering.
        if (!path->isEmpty())
            emit rendering(*path);
        break;
    default:
        break;
    }
    LOG_INFO(LogText::kCurrentPath + path.value_or(LogText::kNoPath));

    // "f\n" has an empty payload and so announces no document; unknown letters leave the path
    // unset and stop here as well.
    if (!path || path->size() < 2)
        return;
    if (hostLine.letter == QLatin1Char('i') || hostLine.letter == QLatin1Char('f'))
        emit documentOpened(*path);
    else if (hostLine.letter == QLatin1Char('s'))
        emit documentSaved(*path);
}

void HostLink::startReaderThread()
{
    try {
        mReaderThread = new QThread;
        LOG_INFO(LogText::kReaderThread + threadDescription(mReaderThread));
        LOG_INFO(LogText::kMainThreadAfterReader + threadDescription(thread()));
        // Created without a parent, since Qt refuses to move an object that has one to another
        // thread. Once moved, its run() executes on the reader thread, and its signals to this
        // object are queued.
        mReader = new Worker(mSetup.lines, mHost, mSetup.platform);
        mReader->moveToThread(mReaderThread);
        connect(mReaderThread, &QThread::started, mReader, &Worker::run);
        connect(mReader, &Worker::finished, mReaderThread, &QThread::quit);
        connect(mReader, &Worker::finished, mReader, &QObject::deleteLater);
        connect(mReaderThread, &QThread::finished, mReaderThread, &QObject::deleteLater);
        connect(mReader, &Worker::result, this, &HostLink::handleLineFromReader);
        // Queued from the same thread to the same object as `result`, so lines read before the end
        // of input are handled before the process is ended.
        connect(mReader, &Worker::inputEnded, this, &HostLink::onHostInputEnded);
        mReaderThread->start();
    } catch (const std::exception &error) {
        LOG_INFO(LogText::kThreadException + QString::fromUtf8(error.what()));
    }
}

void HostLink::onHostInputEnded()
{
    // The host closed our standard input or is gone: nobody is left to drive the panel.
    LOG_INFO("Host input ended");
    endProcessTree();
}

void HostLink::startWatchdog()
{
    // Without a live host no timer is made, and isWatchdogRunning() stays false.
    if (!mHost->isKnown() || !mSetup.platform->processExists(mHost->pid()))
        return;
    mWatchdogTimer = new QTimer(this);
    if (mSetup.behaviour.hostCheck == HostCheck::WindowTitle)
        connect(mWatchdogTimer, &QTimer::timeout, this, &HostLink::checkHostWindow);
    else
        connect(mWatchdogTimer, &QTimer::timeout, this, &HostLink::checkHostProcess);
    mWatchdogTimer->start(1000);
    watchHostExit();
}

void HostLink::watchHostExit()
{
    // Destroying the old watcher detaches its thread, so the end of the former host no longer ends
    // this process. On the first call the pointer is null and this does nothing.
    delete mExitWatcher;
    mExitWatcher = new HostExitWatcher(mSetup.platform, mHost->pid(), this);
    connect(mExitWatcher, &HostExitWatcher::exited, this, &HostLink::onHostExited);
}

void HostLink::onHostExited()
{
    // The watcher's thread is ending the process; nothing is left for the tick to do.
    if (mWatchdogTimer)
        mWatchdogTimer->stop();
    emit hostGone();
}

bool HostLink::isWatchdogRunning() const
{
    return mWatchdogTimer && mWatchdogTimer->isActive();
}

bool HostLink::isWatchingHostExit() const
{
    return mExitWatcher && mExitWatcher->isWatching();
}

void HostLink::checkHostWindow()
{
    LOG_DEBUG(LogText::kHostActive);
    // An unknown host has no window to look for and must not be taken for one that has gone.
    if (!mHost->isKnown())
        return;
    const std::string title = mSetup.platform->firstTopLevelWindowTitle(mHost->pid());
    if (title.empty() || title == "no title")
        endProcessTree();
}

void HostLink::checkHostProcess()
{
    LOG_DEBUG(LogText::kHostActive);
    // False while the id is 0, so an unknown host does not end the panel.
    if (mHost->isGone()) {
        endProcessTree();
        return;
    }
    // With a reader thread, lines never wait for the tick.
    if (!mSetup.behaviour.readerThread)
        readLineIfReady();
}

void HostLink::endProcessTree()
{
    // Where the kill returns, as with a test's platform, a running timer would end the tree again
    // at its next tick.
    if (mWatchdogTimer)
        mWatchdogTimer->stop();
    // Emitted before the kill, as directly connected slots have no later chance to run.
    emit hostGone();
    LOG_INFO(LogText::kKillingProcess + QString::number(mSetup.platform->currentProcessId()));
    killDescendantsAndSelf(*mSetup.platform);
}
