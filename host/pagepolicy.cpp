#include "pagepolicy.h"

#include <QStringList>

namespace {

bool hasSchemeIn(const QUrl &url, const QStringList &schemes)
{
    return schemes.contains(url.scheme().toLower());
}

} // namespace

namespace PagePolicy {

bool mayRequest(const QUrl &url)
{
    // data: and blob: hold bytes the page already has (pictures made from fetched bytes).
    static const QStringList allowed{"qrc", "http", "https", "ws", "wss", "data", "blob"};
    return hasSchemeIn(url, allowed);
}

bool mayShowInSubFrame(const QUrl &url)
{
    if (url.scheme() == QLatin1String("qrc"))
        return true;
    return url.scheme() == QLatin1String("about") && url.path() == QLatin1String("blank");
}

bool mayOpenLink(const QUrl &url)
{
    // file: or custom schemes could open a local file or start a local program from a link.
    static const QStringList openable{"http", "https", "mailto"};
    return hasSchemeIn(url, openable);
}

bool mayOpenPopup(const QUrl &url)
{
    static const QStringList web{"http", "https"};
    return hasSchemeIn(url, web);
}

} // namespace PagePolicy
