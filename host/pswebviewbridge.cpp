/*
 * Holds the state and calls that the panel page reaches through the web channel: the active
 * document path, opening files and addresses, choosing a folder and the kept session. Opening goes
 * either to the host, as a request line over the host link, or to a replaceable URL handler.
 * Session calls return nothing; their result comes later through keptSessionAnswered, under the
 * request id the caller gave.
 */
#include "pswebviewbridge.h"

#include "hostlink/hostlink.h"
#include "keptsession/keptsession.h"
#include "log/logtexts.h"
#include "log/programlog.h"
#include "pluginmanifest.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QOperatingSystemVersion>
#include <QPointer>
#include <QSysInfo>
#include <QUrl>

#include <stdexcept>

// Throws when the manifest cannot be read. Members are initialized in the order the class declares
// them, so mManifest must stay declared ahead of mPanelManifest, which is searched from it.
PSWebViewBridge::PSWebViewBridge(const QString &panelID, HostLink *hostLink, QObject *parent)
    : QObject(parent)
    , mPanelID(panelID)
    , mManifest(readPluginManifest())
    , mPanelManifest(findPanelEntry(mManifest, panelID))
    , mOpenURLHandler([](const QUrl &url) { return QDesktopServices::openUrl(url); })
    , mHostLink(hostLink)
{}

QString PSWebViewBridge::platform() const
{
    return QOperatingSystemVersion::current().name();
}

QString PSWebViewBridge::release() const
{
    return QSysInfo::productVersion();
}

void PSWebViewBridge::setActiveDocumentPath(const QString &path)
{
    // An unset path equals no string, so the first call emits even for an empty path; repeating
    // the same path emits nothing.
    if (mActiveDocumentPath == path)
        return;
    mActiveDocumentPath = path;
    LOG_INFO(LogText::kPathChanged);
    emit activeDocumentPathChanged(path);
}

void PSWebViewBridge::setOpenURLHandler(OpenURLHandler handler)
{
    mOpenURLHandler = std::move(handler);
}

// Gives an invalid QVariant until a path has been set, which keeps "no document yet" apart from an
// empty path.
QVariant PSWebViewBridge::activeDocumentPathForPage() const
{
    LOG_INFO(LogText::kPathReadByPage);
    return mActiveDocumentPath ? QVariant(*mActiveDocumentPath) : QVariant();
}

void PSWebViewBridge::openExternal(const QString &url)
{
    LOG_INFO(LogText::kOpenExternal + url);
    openURL(QUrl(url));
}

bool PSWebViewBridge::openURL(const QUrl &url)
{
    // With the host opening files from request lines, nothing is opened here.
    if (hostOpensFromRequestLine())
        return true;
    return mOpenURLHandler(url);
}

bool PSWebViewBridge::hostOpensFromRequestLine() const
{
    return mHostLink->behaviour().hostOpensFromRequestLine;
}

void PSWebViewBridge::openPath(const QString &path)
{
    LOG_INFO(LogText::kOpenPath + path);
    // Stored before the extension check, so files of other types are remembered too; PSWebView
    // compares this path with the one being rendered.
    mActiveFileInDAM = path;
    // For "/a/scene.blend" the last dot is at 8, so mid(9) gives "blend". Without a dot the index
    // is -1 and the whole path is compared. The comparison is case-sensitive.
    const QString extension = path.mid(path.lastIndexOf(QLatin1Char('.')) + 1);
    if (extension != QLatin1String("blend"))
        return;
    try {
        if (hostOpensFromRequestLine()) {
            if (!mHostLink->writeOpenRequest(path))
                throw std::runtime_error("cannot write the open request to standard output");
            LOG_INFO(LogText::kOpenRequestSent);
        }
        // Runs in both modes, but after a request line openURL returns early and opens nothing
        // more. A failed write has already jumped to the handler below.
        openExternal(QUrl::fromLocalFile(path).toString());
    } catch (const std::exception &error) {
        LOG_INFO(LogText::kOpenPathError + QString::fromUtf8(error.what()));
    }
}

// Blocks until the dialog closes; cancelling it gives an empty string.
QString PSWebViewBridge::getFolder()
{
    QString folder = QDir::toNativeSeparators(QFileDialog::getExistingDirectory());
    LOG_INFO(LogText::kNativePath + folder);
    return folder;
}

namespace {

QVariantMap noSecretStore()
{
    return {{QStringLiteral("state"), QStringLiteral("unavailable")},
            {QStringLiteral("reason"), QStringLiteral("no-store")}};
}

} // namespace

// The request id travels with the answer, so overlapping requests can be told apart.
std::function<void(const QVariant &)> PSWebViewBridge::answerTo(int requestId)
{
    // The store may answer after the window, and this bridge with it, has closed.
    return [bridge = QPointer<PSWebViewBridge>(this), requestId](const QVariant &answer) {
        if (bridge)
            emit bridge->keptSessionAnswered(requestId, answer);
    };
}

void PSWebViewBridge::keptSessionStore(int requestId)
{
    const auto answer = answerTo(requestId);
    // Without a store the answer is emitted before this call returns.
    if (!mKeptSession)
        return answer(noSecretStore());
    mKeptSession->storeStatus([answer](const QVariantMap &status) { answer(status); });
}

void PSWebViewBridge::keptSession(int requestId)
{
    const auto answer = answerTo(requestId);
    if (!mKeptSession)
        return answer(noSecretStore());
    mKeptSession->read([answer](const QVariantMap &kept) { answer(kept); });
}

void PSWebViewBridge::keepSession(int requestId, const QVariantMap &session)
{
    const auto answer = answerTo(requestId);
    if (!mKeptSession)
        return answer(false);
    // The callback holds its own copy of answer, since the local one may be gone when the store
    // replies.
    mKeptSession->keep(session, [answer](bool kept) { answer(kept); });
}

void PSWebViewBridge::forgetKeptSession(int requestId)
{
    const auto answer = answerTo(requestId);
    if (!mKeptSession)
        return answer(false);
    mKeptSession->forget([answer](bool forgotten) { answer(forgotten); });
}
