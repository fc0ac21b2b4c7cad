#include "pswebview.h"

#include "hostlink/hostlink.h"
#include "log/defaultlogchannel.h"
#include "log/logtexts.h"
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
    LOG_INFO(LogText::kCreatingBridge);
    mBridge = new PSWebViewBridge(mPanelID, mHostLink, this);

    LOG_INFO(LogText::kSettingUpUi);
    mLayout = new QVBoxLayout(this);
    mSplitter = new QSplitter(Qt::Vertical);
    mLayout->addWidget(mSplitter);
    mLayout->setContentsMargins(0, 0, 0, 0);

    mMainView = new QWebEngineView(mSplitter);
    // Each running panel has a web profile of its own that keeps nothing on disk: panels of two
    // hosts at once never open the same stores, and the services' answers (project lists,
    // workspace paths, comments) never outlive the program in a disk cache. What the login
    // remembers is kept by RememberedLogin instead.
    auto *profile = new QWebEngineProfile;
    mMainPage = new OpenLinksExternallyWebEnginePage(profile, this);
    // The engine wants every page of a profile gone before the profile, and a widget deletes its
    // children in the order they came: the profile joins the window after the page (the views,
    // developer tools included, sit in the splitter that came before).
    profile->setParent(this);
    mMainView->setPage(mMainPage);
    if (mDevToolsVisible)
        mDevTools = newDevToolsView();

    // The page comes from qrc: and must reach the sync agent and the asset server over HTTP.
    mMainPage->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    if (mDevToolsVisible)
        mMainPage->setDevToolsPage(mDevTools->page());

    mSplitter->addWidget(mMainView);
    if (mDevToolsVisible) {
        mSplitter->addWidget(mDevTools);
        mDevTools->show();
    }

    LOG_INFO(LogText::kLoadingSizePreferences);
    loadSizePreferences();

    mMainView->setContextMenuPolicy(Qt::NoContextMenu);

    LOG_INFO(LogText::kBootstrapPluginEnv);
    connect(mBridge, &PSWebViewBridge::activeDocumentPathChanged, this,
            &PSWebView::activeDocumentPathChanged);
    connectHostLink();

    LOG_INFO(LogText::kInjectingScripts);
    // From here on every entry of the program log goes to standard error as well.
    DefaultLogChannel::startCopyingProgramLog();
    mMainPage->scripts().insert(objectInjectionScripts());

    mChannel = new QWebChannel(mMainPage);
    mChannel->registerObject(PageNames::kBridgeObject, mBridge);
    mChannel->registerObject(PageNames::kRememberedLoginObject,
                             new RememberedLogin(RememberedLogin::defaultFilePath(), mChannel));
    mMainPage->setWebChannel(mChannel);

    LOG_INFO(LogText::kLoadingIndexHtml);
    mMainPage->setUrl(QUrl(PageNames::kBootstrapPage));

    try {
        connect(mMainPage, &QWebEnginePage::loadProgress, this, &PSWebView::logLoadProgress);
        connect(mMainPage, &QWebEnginePage::loadFinished, this,
                &PSWebView::startHostLinkOnFirstLoad);
    } catch (const std::exception &error) {
        DefaultLogChannel::error(LogText::kExceptionInLoading + QString::fromUtf8(error.what()));
    }
}

QWebEngineView *PSWebView::newDevToolsView()
{
    auto *view = new QWebEngineView(mSplitter);
    view->setPage(new QWebEnginePage(mMainPage->profile(), view));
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
    LOG_INFO(LogText::kSettingPath);
    mBridge->setActiveDocumentPath(path);
    // Qt WebChannel 5.15 sends property changes in batches every 50 ms but signals at once, so a
    // save notice right after a new path would reach page script before the path does. Unblocking
    // updates sends the pending change now.
    mChannel->setBlockUpdates(true);
    mChannel->setBlockUpdates(false);
}

QString PSWebView::activeDocumentPath() const
{
    LOG_INFO(LogText::kReadingPath);
    return mBridge->activeDocumentPath().value_or(QString());
}

void PSWebView::notifyActiveDocumentWasSaved(const QString &path)
{
    LOG_INFO(LogText::kNotifyingSave);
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
    mMainPage->setDevToolsPage(mDevTools->page());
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

void PSWebView::logLoadProgress(int percent)
{
    LOG_INFO(LogText::kLoadProgress + QString::number(percent));
}

void PSWebView::startHostLinkOnFirstLoad()
{
    // A failed load starts the link too: the host is followed whatever the page shows.
    LOG_INFO(LogText::kLoadSuccessful);
    // A reload changes nothing.
    if (mHostLink->hasStarted())
        return;
    show();
    mHostLink->start();
}

void PSWebView::connectHostLink()
{
    connect(mHostLink, &HostLink::documentOpened, this, &PSWebView::setActiveDocumentPath);
    connect(mHostLink, &HostLink::documentSaved, this, &PSWebView::notifyActiveDocumentWasSaved);
    connect(mHostLink, &HostLink::rendering, this, &PSWebView::showRenderingNoticeIfOwnFile);
    connect(mHostLink, &HostLink::renderingOver, this, &PSWebView::removeRenderingNotice);
    connect(mHostLink, &HostLink::showRequested, this, &QWidget::show);
}

void PSWebView::showRenderingNoticeIfOwnFile(const QString &path)
{
    if (mBridge->activeFileInDAM() == path)
        showRenderingNotice();
}

void PSWebView::showRenderingNotice()
{
    mRenderingNotice = new QLabel(QStringLiteral("   Please wait rendering is in progress..."));
    mRenderingNotice->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    LOG_INFO(LogText::kActiveDocumentWhileRendering
             + mBridge->activeDocumentPath().value_or(QString()));
    mLayout->addWidget(mRenderingNotice);
}

void PSWebView::removeRenderingNotice()
{
    if (!mRenderingNotice)
        return;
    mRenderingNotice->deleteLater();
    mRenderingNotice = nullptr;
}
