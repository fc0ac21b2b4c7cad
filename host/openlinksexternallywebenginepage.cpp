/*
 * Decides what happens to navigations and new windows that the engine announces, and logs console
 * messages. An address that has to leave the view goes through openLink, or through
 * PopupCatcherPage's signal to openPopupAddress. Both ask PagePolicy first and pass only an
 * accepted address to mUrlOpener; a refused one leaves a log entry.
 */
#include "openlinksexternallywebenginepage.h"

#include "localrequestblocker.h"
#include "log/programlog.h"
#include "pagepolicy.h"
#include "popupcatcherpage.h"

#include <QDesktopServices>

OpenLinksExternallyWebEnginePage::OpenLinksExternallyWebEnginePage(QWebEngineProfile *profile,
                                                                   QObject *parent)
    : QWebEnginePage(profile, parent)
    , mUrlOpener([](const QUrl &url) { return QDesktopServices::openUrl(url); })
{
    setUrlRequestInterceptor(new LocalRequestBlocker(this));
}

void OpenLinksExternallyWebEnginePage::setUrlOpener(UrlOpener opener)
{
    // The opener must be callable: openLink and openPopupAddress invoke it without a check.
    mUrlOpener = std::move(opener);
}

bool OpenLinksExternallyWebEnginePage::acceptNavigationRequest(const QUrl &url, NavigationType type,
                                                               bool isMainFrame)
{
    // Clicks are handled before the scheme is looked at, so a clicked qrc: link does not load
    // either: openLink refuses it, as mayOpenLink takes only http, https and mailto.
    if (type == NavigationTypeLinkClicked) {
        openLink(url);
        return false;
    }
    // The web channel's bridge is offered to whatever runs in the main frame: only our own pages
    // may.
    if (isMainFrame && url.scheme() != QLatin1String("qrc")) {
        openLink(url);
        return false;
    }
    // Without same-origin checks a frame's page reaches the parent's bridge and loader.
    if (!isMainFrame && !PagePolicy::mayShowInSubFrame(url)) {
        LOG_INFO("Refused a frame of " + url.toDisplayString());
        return false;
    }
    // What gets here is qrc: in the main frame, or qrc: and about:blank in a subframe.
    return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}

QWebEnginePage *OpenLinksExternallyWebEnginePage::createWindow(WebWindowType)
{
    // The engine names no address in this call; it loads it into the returned page afterwards, so
    // the address can only be judged once the signal arrives.
    auto *popup = new PopupCatcherPage(profile(), this);
    connect(popup, &PopupCatcherPage::addressRequested, this,
            &OpenLinksExternallyWebEnginePage::openPopupAddress);
    return popup;
}

void OpenLinksExternallyWebEnginePage::openLink(const QUrl &url)
{
    if (!PagePolicy::mayOpenLink(url)) {
        LOG_INFO("Refused to open link " + url.toDisplayString());
        return;
    }
    mUrlOpener(url);
}

// Stricter than openLink: a mailto: address is refused here.
void OpenLinksExternallyWebEnginePage::openPopupAddress(const QUrl &url)
{
    if (!PagePolicy::mayOpenPopup(url)) {
        LOG_INFO("Refused a new window for " + url.toDisplayString());
        return;
    }
    mUrlOpener(url);
}

void OpenLinksExternallyWebEnginePage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level,
                                                                const QString &message,
                                                                int lineNumber,
                                                                const QString &sourceID)
{
    // Indexed by the engine's level, which counts from 0 in this order: level 2 gives "error".
    static const char *const levelNames[] = {"info", "warning", "error"};
    LOG_INFO(QStringLiteral("Page console %1: %2 (%3:%4)")
                 .arg(QLatin1String(levelNames[level]), message, sourceID)
                 .arg(lineNumber));
}
