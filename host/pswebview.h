// The process's one window: a web view showing the panel page, titled and sized from the panel's
// manifest entry. It stays hidden until the page has loaded; then it follows the host over the
// host line protocol and ends the process when the host is gone. Closing it only hides it.
#pragma once

#include "hostlink/hostlinksetup.h"

#include <QPointer>
#include <QSize>
#include <QWidget>

class OpenLinksExternallyWebEnginePage;
class PSWebViewBridge;
class QLabel;
class QSplitter;
class QThread;
class QTimer;
class QVBoxLayout;
class QWebChannel;
class QWebEngineView;
class Worker;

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

    // The host line protocol.
    void initialStdin();
    void checkStdin();
    void readStdin(const QString &line);

    // The watchdog.
    void startTimer();
    void endDamProc();

    OpenLinksExternallyWebEnginePage *page() const { return mainPage; }
    PSWebViewBridge *bridge() const { return mBridge; }
    QLabel *renderingNotice() const { return rendering_label; }
    bool isWatchdogRunning() const;
    bool hasStdinReader() const { return worker_thread != nullptr; }

signals:
    void activeDocumentPathChanged(const QString &path);

public slots:
    void readStdinFromThread(const QString &line);
    void isWinHostRunning();
    void isHostRunning();

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void on_load_progress(int percent);
    void on_load_finished(bool ok);
    void onHostInputEnded();

private:
    void createDevToolsView();
    void loadSizePreferences();
    void startStdinReader();
    void showRenderingNotice();
    void removeRenderingNotice();

    QString mPanelID;
    bool mDevToolsVisible;
    qint64 host_pid = 0;
    QLabel *rendering_label = nullptr;
    PSWebViewBridge *mBridge = nullptr;

    QVBoxLayout *layout = nullptr;
    QSplitter *mSplitter = nullptr;
    QWebEngineView *mMainview = nullptr;
    QPointer<QWebEngineView> mDevTools;
    OpenLinksExternallyWebEnginePage *mainPage = nullptr;
    QWebChannel *mChannel = nullptr;
    QSize mMinimumSize;
    QSize mPreferredSize;

    HostLinkSetup mHostLink;
    QThread *worker_thread = nullptr;
    QPointer<Worker> worker;
    QTimer *timer_obj = nullptr;
};
