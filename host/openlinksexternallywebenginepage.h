// The panel view's page. Only the panel's own qrc: pages load in the view: a clicked link or any
// other main-frame navigation away from them goes to the system's browser (web and mail links only)
// instead. Frames inside the page hold only our own pages, requests for local files are refused,
// and a new window is never created: its web address goes to the system's browser. Page console
// messages go to the program log, so a fault in page script leaves a trace.
#pragma once

#include <QWebEnginePage>

#include <functional>

class OpenLinksExternallyWebEnginePage : public QWebEnginePage
{
    Q_OBJECT

public:
    using UrlOpener = std::function<bool(const QUrl &)>;

    OpenLinksExternallyWebEnginePage(QWebEngineProfile *profile, QObject *parent);

    // Replaces the system's URL handler (tests record what would have been opened).
    void setUrlOpener(UrlOpener opener);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType type) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message,
                                  int lineNumber, const QString &sourceID) override;

private:
    void openLink(const QUrl &url);
    void openPopupAddress(const QUrl &url);

    UrlOpener mUrlOpener;
};
