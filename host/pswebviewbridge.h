// The one native object that page script can reach, over the web channel as "PSWebViewBridge". It
// carries the plugin manifest and the panel id, mirrors the host's active document, tells page
// script about saves, and opens URLs, files and the folder chooser for it. Open requests for the
// host go out through the host link. The login's kept session is handed to and from KeptSession.
#pragma once

#include <QJsonObject>
#include <QObject>
#include <QVariant>

#include <functional>
#include <optional>

class HostLink;
class KeptSession;

class PSWebViewBridge : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString panelID READ panelID CONSTANT)
    Q_PROPERTY(QVariantMap manifest READ manifest CONSTANT)
    Q_PROPERTY(bool debug READ debug CONSTANT)
    Q_PROPERTY(QString platform READ platform CONSTANT)
    Q_PROPERTY(QString release READ release CONSTANT)
    // A QVariant, so that "no document yet" reaches page script as null rather than "".
    Q_PROPERTY(
        QVariant activeDocumentPath READ activeDocumentPathForPage NOTIFY activeDocumentPathChanged)

public:
    using OpenURLHandler = std::function<bool(const QUrl &)>;

    PSWebViewBridge(const QString &panelID, HostLink *hostLink, QObject *parent = nullptr);

    QString panelID() const { return mPanelID; }
    QVariantMap manifest() const { return mManifest.toVariantMap(); }
    bool debug() const { return true; }
    QString platform() const;
    QString release() const;

    std::optional<QJsonObject> panelManifest() const { return mPanelManifest; }
    std::optional<QString> activeDocumentPath() const { return mActiveDocumentPath; }
    std::optional<QString> activeFileInDAM() const { return mActiveFileInDAM; }

    void setActiveDocumentPath(const QString &path);
    void setOpenURLHandler(OpenURLHandler handler);
    // Without one, the page learns that no session can be kept.
    void setKeptSession(KeptSession *keptSession) { mKeptSession = keptSession; }

signals:
    // Declared first and in this order: page script addresses activeDocumentWasSaved by its
    // method index (PageNames::kSaveSignalIndex).
    void activeDocumentPathChanged(const QString &path);
    void activeDocumentWasSaved(const QString &path);
    // The answer to a kept-session call of the page, with the id the call came with: a record of
    // keptsession/keptsession.h, or true or false for keeping and forgetting.
    void keptSessionAnswered(int requestId, const QVariant &answer);

public slots:
    void openExternal(const QString &url);
    void openPath(const QString &path);
    QString getFolder();
    // Each returns at once; its answer comes later with keptSessionAnswered. Only keptSession()
    // ever answers with the key.
    void keptSessionStore(int requestId);
    void keptSession(int requestId);
    void keepSession(int requestId, const QVariantMap &session);
    void forgetKeptSession(int requestId);

private:
    QVariant activeDocumentPathForPage() const;
    // Emits keptSessionAnswered for the request, unless the bridge is gone by then.
    std::function<void(const QVariant &)> answerTo(int requestId);
    bool openURL(const QUrl &url);
    bool hostOpensFromRequestLine() const;

    QString mPanelID;
    std::optional<QString> mActiveDocumentPath;
    std::optional<QString> mActiveFileInDAM;
    QJsonObject mManifest;
    std::optional<QJsonObject> mPanelManifest;
    OpenURLHandler mOpenURLHandler;
    HostLink *mHostLink;
    KeptSession *mKeptSession = nullptr;
};
