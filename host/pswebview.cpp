#include "pswebview.h"

#include "hostlink/hostline.h"
#include "hostlink/selftermination.h"
#include "hostlink/worker.h"
#include "hostprocessid.h"
#include "log/defaultlogchannel.h"
#include "log/programlog.h"
#include "objectinjection.h"
#include "openlinksexternallywebenginepage.h"
#include "platform/platform.h"
#include "pluginmanifest.h"
#include "pswebviewbridge.h"

#include <QCloseEvent>
#include <QLabel>
#include <QSplitter>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <stdexcept>

PSWebView::PSWebView(const QString &panelID, bool devToolsVisible, HostLinkSetup hostLink)
    : mPanelID(panelID)
    , mDevToolsVisible(devToolsVisible)
    , mHostLink(std::move(hostLink))
{
    LOG_INFO("Creating bridge object");
    mBridge = new PSWebViewBridge(mPanelID, this);

    LOG_INFO("Setting up the UI");
    layout = new QVBoxLayout(this);
    mSplitter = new QSplitter(Qt::Vertical);
    layout->addWidget(mSplitter);
    layout->setContentsMargins(0, 0, 0, 0);

    mMainview = new QWebEngineView(mSplitter);
    mMainview->setPage(new OpenLinksExternallyWebEnginePage(this));
    if (mDevToolsVisible)
        mDevTools = new QWebEngineView(mSplitter);

    mainPage = static_cast<OpenLinksExternallyWebEnginePage *>(mMainview->page());
    // The page comes from qrc: and must reach the sync agent and the asset server over HTTP.
    mainPage->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    if (mDevToolsVisible)
        mainPage->setDevToolsPage(mDevTools->page());

    mSplitter->addWidget(mMainview);
    if (mDevToolsVisible) {
        mSplitter->addWidget(mDevTools);
        mDevTools->show();
    }

    LOG_INFO("Loading size preferences");
    loadSizePreferences();

    mMainview->setContextMenuPolicy(Qt::NoContextMenu);

    LOG_INFO("Bootstrap plugin env");
    connect(mBridge, &PSWebViewBridge::activeDocumentPathChanged, this,
            &PSWebView::activeDocumentPathChanged);

    LOG_INFO("Injecting scripts");
    mainPage->scripts().insert(objectInjectionScripts());

    mChannel = new QWebChannel(mainPage);
    mChannel->registerObject(QStringLiteral("PSWebViewBridge"), mBridge);
    mainPage->setWebChannel(mChannel);

    LOG_INFO("Loading index.html");
    mainPage->setUrl(QUrl(QStringLiteral("qrc:/pswebview/custom-index.html")));

    try {
        connect(mainPage, &QWebEnginePage::loadProgress, this, &PSWebView::on_load_progress);
        connect(mainPage, &QWebEnginePage::loadFinished, this, &PSWebView::on_load_finished);
    } catch (const std::exception &error) {
        DefaultLogChannel::error(QStringLiteral("Exception in loading:\n")
                                 + QString::fromUtf8(error.what()));
    }
}

void PSWebView::loadSizePreferences()
{
    const std::optional<QJsonObject> entry = mBridge->panelManifest();
    if (!entry)
        throw std::runtime_error("no manifest entry for the panel " + mPanelID.toStdString());
    const PanelWindowSettings settings = PanelWindowSettings::fromPanelEntry(*entry);
    mMinimumSize = settings.minimumSize;
    mPreferredSize = settings.preferredSize;
    if (settings.maximumSize.isValid())
        setMaximumSize(settings.maximumSize);
    setWindowTitle(settings.title);
}

void PSWebView::setActiveDocumentPath(const QString &path)
{
    LOG_INFO("Calling bridge object to set path");
    mBridge->setActiveDocumentPath(path);
    // Qt WebChannel 5.15 sends property changes in batches every 50 ms but signals at once, so a
    // save notice right after a new path would reach page script before the path does. Unblocking
    // updates sends the pending change now.
    mChannel->setBlockUpdates(true);
    mChannel->setBlockUpdates(false);
}

QString PSWebView::activeDocumentPath() const
{
    LOG_INFO("Notifying bridge object about path");
    return mBridge->activeDocumentPath().value_or(QString());
}

void PSWebView::notifyActiveDocumentWasSaved(const QString &path)
{
    LOG_INFO("Notifying bridge object about save");
    setActiveDocumentPath(path);
    emit mBridge->activeDocumentWasSaved(path);
}

void PSWebView::setDevToolsVisible(bool visible)
{
    if (visible == mDevToolsVisible)
        return;
    if (!mDevTools)
        createDevToolsView();
    mDevToolsVisible = visible;
    mDevTools->setVisible(visible);
}

void PSWebView::createDevToolsView()
{
    mDevTools = new QWebEngineView(mSplitter);
    mainPage->setDevToolsPage(mDevTools->page());
    mSplitter->addWidget(mDevTools);
}

bool PSWebView::areDevToolsVisible() const
{
    return mDevToolsVisible;
}

QSize PSWebView::sizeHint() const
{
    return mPreferredSize.isValid() ? mPreferredSize : QWidget::sizeHint();
}

QSize PSWebView::minimumSizeHint() const
{
    return mMinimumSize.isValid() ? mMinimumSize : QWidget::minimumSizeHint();
}

void PSWebView::closeEvent(QCloseEvent *event)
{
    // The host decides when the panel ends; closing the window only hides it.
    event->ignore();
    hide();
}

void PSWebView::on_load_progress(int percent)
{
    LOG_INFO("URL load progress " + QString::number(percent));
}

void PSWebView::on_load_finished(bool)
{
    LOG_INFO("URL load successful");
    // Only the first load starts the link with the host; a reload changes nothing.
    if (HostProcessId::isKnown())
        return;
    show();
    initialStdin();
    if (mHostLink.behaviour.readerThread)
        startStdinReader();
    startTimer();
}

void PSWebView::initialStdin()
{
    LOG_INFO("Event recieved");
    const std::optional<QString> line = mHostLink.lines->readLine();
    if (!line) {
        onHostInputEnded();
        return;
    }
    LOG_INFO("DAM input type " + line->left(1));
    readStdin(*line);
}

void PSWebView::readStdinFromThread(const QString &line)
{
    LOG_INFO("Output " + line);
    readStdin(line);
}

void PSWebView::checkStdin()
{
    if (mHostLink.lines->lineReady(std::chrono::milliseconds(1)))
        initialStdin();
}

void PSWebView::readStdin(const QString &line)
{
    const HostLine hostLine = parseHostLine(line);
    if (hostLine.letter == QLatin1Char('l')) {
        show();
        if (mHostLink.behaviour.bringToFrontOnShow)
            mHostLink.platform->bringToFront(mHostLink.platform->currentProcessId());
        return;
    }
    removeRenderingNotice();

    std::optional<QString> path;
    switch (hostLine.letter.unicode()) {
    case 'i': {
        const std::optional<HostIdentity> identity = parseHostIdentity(hostLine.payload);
        if (!identity) {
            LOG_INFO("Ignored host line without a process id and a path: " + line);
            return;
        }
        LOG_INFO(QStringLiteral("[%1, %2]").arg(identity->pid).arg(identity->path));
        host_pid = identity->pid;
        HostProcessId::set(identity->pid);
        LOG_INFO("Host PID " + QString::number(host_pid));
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
        if (!path->isEmpty() && mBridge->activeFileInDAM() == *path)
            showRenderingNotice();
        break;
    default:
        break;
    }
    LOG_INFO("Current document path " + path.value_or(QStringLiteral("None")));

    if (!path || path->size() < 2)
        return;
    if (hostLine.letter == QLatin1Char('i') || hostLine.letter == QLatin1Char('f'))
        setActiveDocumentPath(*path);
    else if (hostLine.letter == QLatin1Char('s'))
        notifyActiveDocumentWasSaved(*path);
}

void PSWebView::showRenderingNotice()
{
    rendering_label = new QLabel(QStringLiteral("   Please wait rendering is in progress..."));
    rendering_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    LOG_INFO("active docu while rendering " + mBridge->activeDocumentPath().value_or(QString()));
    layout->addWidget(rendering_label);
}

void PSWebView::removeRenderingNotice()
{
    if (!rendering_label)
        return;
    rendering_label->deleteLater();
    rendering_label = nullptr;
}

void PSWebView::startStdinReader()
{
    try {
        worker_thread = new QThread;
        LOG_INFO(QStringLiteral("Worker thread QThread(0x%1)")
                     .arg(reinterpret_cast<quintptr>(worker_thread), 0, 16));
        LOG_INFO(QStringLiteral("Main app thread after setting worker QThread(0x%1)")
                     .arg(reinterpret_cast<quintptr>(thread()), 0, 16));
        worker = new Worker(mHostLink.lines, mHostLink.platform);
        worker->moveToThread(worker_thread);
        connect(worker_thread, &QThread::started, worker, &Worker::run);
        connect(worker, &Worker::finished, worker_thread, &QThread::quit);
        connect(worker, &Worker::finished, worker, &QObject::deleteLater);
        connect(worker_thread, &QThread::finished, worker_thread, &QObject::deleteLater);
        connect(worker, &Worker::result, this, &PSWebView::readStdinFromThread);
        connect(worker, &Worker::inputEnded, this, &PSWebView::onHostInputEnded);
        worker_thread->start();
    } catch (const std::exception &error) {
        LOG_INFO("Thread exception " + QString::fromUtf8(error.what()));
    }
}

void PSWebView::onHostInputEnded()
{
    // The host closed our standard input or is gone: nobody is left to drive the panel.
    LOG_INFO("Host input ended");
    endDamProc();
}

void PSWebView::startTimer()
{
    if (host_pid == 0 || !mHostLink.platform->processExists(host_pid))
        return;
    timer_obj = new QTimer(this);
    if (mHostLink.behaviour.hostCheck == HostCheck::WindowTitle)
        connect(timer_obj, &QTimer::timeout, this, &PSWebView::isWinHostRunning);
    else
        connect(timer_obj, &QTimer::timeout, this, &PSWebView::isHostRunning);
    timer_obj->start(1000);
}

bool PSWebView::isWatchdogRunning() const
{
    return timer_obj && timer_obj->isActive();
}

void PSWebView::isWinHostRunning()
{
    LOG_DEBUG("Host app is active");
    if (host_pid == 0)
        return;
    const std::string title = mHostLink.platform->firstTopLevelWindowTitle(host_pid);
    if (title.empty() || title == "no title")
        endDamProc();
}

void PSWebView::isHostRunning()
{
    LOG_DEBUG("Host app is active");
    if (host_pid != 0 && !mHostLink.platform->processExists(host_pid)) {
        endDamProc();
        return;
    }
    // With a reader thread, lines never wait for the tick.
    if (!mHostLink.behaviour.readerThread)
        checkStdin();
}

void PSWebView::endDamProc()
{
    if (timer_obj)
        timer_obj->stop();
    LOG_INFO("Killing DAM pid" + QString::number(mHostLink.platform->currentProcessId()));
    killDescendantsAndSelf(*mHostLink.platform);
}
