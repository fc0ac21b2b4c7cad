// The process's one window: a web view showing the panel page, titled and sized from the panel's
// manifest entry. It stays hidden until the page has loaded, then starts the link with the host and
// shows what the host tells: the active document, saves, the rendering notice, requests to show
// itself. Closing it only hides it.
#pragma once

#include "hostlink/hostlinksetup.h"

#include <QPointer>
#include <QSize>
#include <QWidget>

class HostLink;
class OpenLinksExternallyWebEnginePage;
class PSWebViewBridge;
class QLabel;
class QSplitter;
class QVBoxLayout;
class QWebChannel;
class QWebEngineView;

class PSWebView : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString activeDocumentPath READ activeDocumentPath NOTIFY activeDocumentPathChanged)

public:
    explicit PSWebView(const QString &panelID = QStringLiteral("tesmardam"),
                       bool devToolsVisible = false,
                       HostLinkSetup hostLink = HostLinkSetup::forThisProcess());

    void setActiveDocumentPath(const QString &path);
    QString activeDocumentPath() const;
    void notifyActiveDocumentWasSaved(const QString &path);

    void setDevToolsVisible(bool visible);
    bool areDevToolsVisible() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    OpenLinksExternallyWebEnginePage *page() const { return mMainPage; }
    PSWebViewBridge *bridge() const { return mBridge; }
    HostLink *hostLink() const { return mHostLink; }
    QLabel *renderingNotice() const { return mRenderingNotice; }

signals:
    void activeDocumentPathChanged(const QString &path);

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void logLoadProgress(int percent);
    // Every load finishes here; only the first starts the link with the host.
    void startHostLinkOnFirstLoad();
    // Shows the rendering notice when the host renders the file the panel asked it to open.
    void showRenderingNoticeIfOwnFile(const QString &path);

private:
    void createDevToolsView();
    QWebEngineView *newDevToolsView();
    void loadSizePreferences();
    void connectHostLink();
    void showRenderingNotice();
    void removeRenderingNotice();

    QString mPanelID;
    bool mDevToolsVisible;
    HostLink *mHostLink = nullptr;
    QLabel *mRenderingNotice = nullptr;
    PSWebViewBridge *mBridge = nullptr;

    QVBoxLayout *mLayout = nullptr;
    QSplitter *mSplitter = nullptr;
    QWebEngineView *mMainView = nullptr;
    QPointer<QWebEngineView> mDevTools;
    OpenLinksExternallyWebEnginePage *mMainPage = nullptr;
    QWebChannel *mChannel = nullptr;
    QSize mMinimumSize;
    QSize mPreferredSize;
};
