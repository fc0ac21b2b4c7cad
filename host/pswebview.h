// The process's one window: a web view showing the panel page, titled and sized from the panel's
// manifest entry. It stays hidden until the page has loaded, and closing it only hides it.
#pragma once

#include <QPointer>
#include <QSize>
#include <QWidget>

class PSWebViewBridge;
class QSplitter;
class QVBoxLayout;
class QWebEngineView;
class OpenLinksExternallyWebEnginePage;

class PSWebView : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString activeDocumentPath READ activeDocumentPath NOTIFY activeDocumentPathChanged)

public:
    explicit PSWebView(const QString &panelID = QStringLiteral("tesmardam"),
                       bool devToolsVisible = false);

    void setActiveDocumentPath(const QString &path);
    QString activeDocumentPath() const;
    void notifyActiveDocumentWasSaved(const QString &path);

    void setDevToolsVisible(bool visible);
    bool areDevToolsVisible() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    OpenLinksExternallyWebEnginePage *page() const { return mainPage; }
    PSWebViewBridge *bridge() const { return mBridge; }

signals:
    void activeDocumentPathChanged(const QString &path);

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void on_load_progress(int percent);
    void on_load_finished(bool ok);

private:
    void createDevToolsView();
    void loadSizePreferences();

    QString mPanelID;
    bool mDevToolsVisible;
    qint64 host_pid = 0;
    PSWebViewBridge *mBridge = nullptr;

    QVBoxLayout *layout = nullptr;
    QSplitter *mSplitter = nullptr;
    QWebEngineView *mMainview = nullptr;
    QPointer<QWebEngineView> mDevTools;
    OpenLinksExternallyWebEnginePage *mainPage = nullptr;
    QSize mMinimumSize;
    QSize mPreferredSize;
};
