#include "pswebview.h"

#include "hostlink/hostlink.h"
#include "log/defaultlogchannel.h"
#include "log/programlog.h"
#include "objectinjection.h"
#include "openlinksexternallywebenginepage.h"
#include "pagenames.h"
#include "pluginmanifest.h"
#include "pswebviewbridge.h"
#include "rememberedlogin.h"

#include <QCloseEvent>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEngineProfile>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <stdexcept>

PSWebView::PSWebView(const QString &panelID, bool devToolsVisible, HostLinkSetup hostLink)
    : mPanelID(panelID)
    , mDevToolsVisible(devToolsVisible)
    , mHostLink(new HostLink(std::move(hostLink), this))
{
    LOG_INFO("Creating bridge object");
    mBridge = new PSWebViewBridge(mPanelID, mHostLink, this);

    LOG_INFO("Setting up the UI");
    layout = new QVBoxLayout(this);
    mSplitter = new QSplitter(Qt::Vertical);
    layout->addWidget(mSplitter);
    layout->setContentsMargins(0, 0, 0, 0);

    mMainview = new QWebEngineView(mSplitter);
    // Each running panel has a web profile of its own that keeps nothing on disk: panels of two
    // hosts at once never open the same stores, and the services' answers (project lists,
    // workspace paths, comments) never outlive the program in a disk cache. What the login
    // remembers is kept by RememberedLogin instead.
    auto *profile = new QWebEngineProfile;
    mainPage = new OpenLinksExternallyWebEnginePage(profile, this);
    // The engine wants every page of a profile gone before the profile, and a widget deletes its
    // children in the order they came: the profile joins the window after the page (the views,
    // developer tools included, sit in the splitter that came before).
    profile->setParent(this);
    mMainview->setPage(mainPage);
    if (mDevToolsVisible)
        mDevTools = newDevToolsView();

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
    connectHostLink();

    LOG_INFO("Injecting scripts");
    mainPage->scripts().insert(objectInjectionScripts());

    mChannel = new QWebChannel(mainPage);
    mChannel->registerObject(PageNames::kBridgeObject, mBridge);
    mChannel->registerObject(PageNames::kRememberedLoginObject,
                             new RememberedLogin(RememberedLogin::defaultFilePath(), mChannel));
    mainPage->setWebChannel(mChannel);

    LOG_INFO("Loading index.html");
    mainPage->setUrl(QUrl(PageNames::kBootstrapPage));

    try {
        connect(mainPage, &QWebEnginePage::loadProgress, this, &PSWebView::on_load_progress);
        connect(mainPage, &QWebEnginePage::loadFinished, this, &PSWebView::on_load_finished);
    } catch (const std::exception &error) {
        DefaultLogChannel::error(QStringLiteral("Exception in loading:\n")
                                 + QString::fromUtf8(error.what()));
    }
}

QWebEngineView *PSWebView::newDevToolsView()
{
    auto *view = new QWebEngineView(mSplitter);
    view->setPage(new QWebEnginePage(mainPage->profile(), view));
    return view;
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
    mDevTools = newDevToolsView();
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
    if (mHostLink->hasStarted())
        return;
    show();
    mHostLink->start();
}

void PSWebView::connectHostLink()
{
    connect(mHostLink, &HostLink::documentOpened, this, &PSWebView::setActiveDocumentPath);
    connect(mHostLink, &HostLink::documentSaved, this, &PSWebView::notifyActiveDocumentWasSaved);
    connect(mHostLink, &HostLink::rendering, this, &PSWebView::onHostRendering);
    connect(mHostLink, &HostLink::renderingOver, this, &PSWebView::removeRenderingNotice);
    connect(mHostLink, &HostLink::showRequested, this, &PSWebView::onHostShowRequested);
}

void PSWebView::onHostShowRequested()
{
    show();
}

void PSWebView::onHostRendering(const QString &path)
{
    // The notice is for the file the panel itself asked the host to open.
    if (mBridge->activeFileInDAM() == path)
        showRenderingNotice();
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
