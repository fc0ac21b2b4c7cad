// The panel view's page. Only the panel's own qrc: pages load in the view: a clicked link or any
// other main-frame navigation away from them goes to the system's browser (web and mail links only)
// instead. Page console messages go to the program log, so a fault in page script leaves a trace.
#pragma once

#include <QWebEnginePage>

#include <functional>

class OpenLinksExternallyWebEnginePage : public QWebEnginePage
{
    Q_OBJECT

public:
    using UrlOpener = std::function<bool(const QUrl &)>;

    explicit OpenLinksExternallyWebEnginePage(QObject *parent = nullptr);

    // Replaces the system's URL handler (tests record what would have been opened).
    void setUrlOpener(UrlOpener opener);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message,
                                  int lineNumber, const QString &sourceID) override;

private:
    void openOutside(const QUrl &url);

    UrlOpener mUrlOpener;
};
