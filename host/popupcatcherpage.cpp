#include "popupcatcherpage.h"

#include <QTimer>

namespace {

// A new window without an address brings no navigation; its stand-in goes after this time.
constexpr int unusedPopupLifetimeMs = 10000;

} // namespace

PopupCatcherPage::PopupCatcherPage(QWebEngineProfile *profile, QObject *parent)
    : QWebEnginePage(profile, parent)
{
    // Qt owns the slot object that it allocates for the call; the analyzer cannot see that.
    // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks)
    QTimer::singleShot(unusedPopupLifetimeMs, this, &QObject::deleteLater);
}

bool PopupCatcherPage::acceptNavigationRequest(const QUrl &url, NavigationType, bool)
{
    if (!mAddressTaken) {
        mAddressTaken = true;
        emit addressRequested(url);
        deleteLater();
    }
    return false;
}
