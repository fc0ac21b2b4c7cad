#include "openlinksexternallywebenginepage.h"

#include "log/programlog.h"

#include <QDesktopServices>

namespace {

// Schemes the system may open for the panel. Anything else (file:, custom schemes) could start a
// local program or open a local file from a link, so it is refused.
bool isExternallyOpenable(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https")
           || scheme == QLatin1String("mailto");
}

} // namespace

OpenLinksExternallyWebEnginePage::OpenLinksExternallyWebEnginePage(QObject *parent)
    : QWebEnginePage(parent)
    , mUrlOpener([](const QUrl &url) { return QDesktopServices::openUrl(url); })
{}

void OpenLinksExternallyWebEnginePage::setUrlOpener(UrlOpener opener)
{
    mUrlOpener = std::move(opener);
}

bool OpenLinksExternallyWebEnginePage::acceptNavigationRequest(const QUrl &url, NavigationType type,
                                                               bool isMainFrame)
{
    if (type == NavigationTypeLinkClicked) {
        openOutside(url);
        return false;
    }
    // The web channel's bridge is offered to whatever runs in the main frame: only our own pages
    // may.
    if (isMainFrame && url.scheme() != QLatin1String("qrc")) {
        openOutside(url);
        return false;
    }
    return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}

void OpenLinksExternallyWebEnginePage::openOutside(const QUrl &url)
{
    if (!isExternallyOpenable(url)) {
        LOG_INFO("Refused to open link " + url.toDisplayString());
        return;
    }
    mUrlOpener(url);
}

void OpenLinksExternallyWebEnginePage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level,
                                                                const QString &message,
                                                                int lineNumber,
                                                                const QString &sourceID)
{
    static const char *const levelNames[] = {"info", "warning", "error"};
    LOG_INFO(QStringLiteral("Page console %1: %2 (%3:%4)")
                 .arg(QLatin1String(levelNames[level]), message, sourceID)
                 .arg(lineNumber));
}
