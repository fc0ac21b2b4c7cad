// The one native object that page script can reach, over the web channel as "PSWebViewBridge". It
// carries the plugin manifest and the panel id, mirrors the host's active document, tells page
// script about saves, and opens URLs, files and the folder chooser for it.
#pragma once

#include "openrequestpolicy.h"

#include <QJsonObject>
#include <QObject>
#include <QVariant>

#include <cstdio>
#include <functional>
#include <optional>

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

    explicit PSWebViewBridge(const QString &panelID, QObject *parent = nullptr);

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
    void setOpenRequestPolicy(OpenRequestPolicy policy) { mOpenRequestPolicy = policy; }
    // Where open requests are written; standard output unless a test redirects it.
    void setOpenRequestStream(std::FILE *stream) { mOpenRequestStream = stream; }

signals:
    // Declared first and in this order: page-side tests address activeDocumentWasSaved by its
    // method index (6, after QObject's five).
    void activeDocumentPathChanged(const QString &path);
    void activeDocumentWasSaved(const QString &path);

public slots:
    void openExternal(const QString &url);
    void openPath(const QString &path);
    QString getFolder();

private:
    QVariant activeDocumentPathForPage() const;
    bool openURL(const QUrl &url);

    QString mPanelID;
    std::optional<QString> mActiveDocumentPath;
    std::optional<QString> mActiveFileInDAM;
    QJsonObject mManifest;
    std::optional<QJsonObject> mPanelManifest;
    OpenURLHandler mOpenURLHandler;
    OpenRequestPolicy mOpenRequestPolicy = defaultOpenRequestPolicy();
    std::FILE *mOpenRequestStream = stdout;
};
