/*
 * Loads the manifest, picks one panel's entry and turns it into window sizes and a title, each
 * step working on the result of the one before. Unreadable JSON or an absent size record throws,
 * while an unknown panel id gives an empty optional that the caller must check.
 */
#include "pluginmanifest.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <stdexcept>

namespace {

const char *const kManifestResource = ":/pswebview/manifest.json";

// An empty object passes; an absent field or another JSON type throws.
QJsonObject requiredObject(const QJsonObject &entry, const char *field)
{
    const QJsonValue value = entry.value(QLatin1String(field));
    if (!value.isObject())
        throw std::runtime_error(std::string("panel entry has no ") + field);
    return value.toObject();
}

// 300 by 400 becomes 299 by 399. An absent width or height reads as 0 and becomes -1, which makes
// the QSize invalid, so callers can test isValid().
QSize lessOne(const QJsonObject &size)
{
    return QSize(size.value(QLatin1String("width")).toInt() - 1,
                 size.value(QLatin1String("height")).toInt() - 1);
}

} // namespace

QJsonObject readPluginManifest()
{
    QFile file(QString::fromLatin1(kManifestResource));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot open the plugin manifest");
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw std::runtime_error("the plugin manifest is not a JSON object: "
                                 + error.errorString().toStdString());
    return document.object();
}

std::optional<QJsonObject> findPanelEntry(const QJsonObject &manifest, const QString &panelId)
{
    // Without an entrypoints array this is empty and the search ends in nullopt.
    const QJsonArray entries = manifest.value(QLatin1String("entrypoints")).toArray();
    for (const QJsonValue &entry : entries) {
        if (entry.toObject().value(QLatin1String("id")).toString() == panelId)
            return entry.toObject();
    }
    return std::nullopt;
}

PanelWindowSettings PanelWindowSettings::fromPanelEntry(const QJsonObject &entry)
{
    PanelWindowSettings settings;
    settings.minimumSize = lessOne(requiredObject(entry, "minimumSize"));
    settings.maximumSize = lessOne(requiredObject(entry, "maximumSize"));
    // The floating size must be present but may be empty; the docked size is then required
    // instead.
    const QJsonObject floating = requiredObject(entry, "preferredFloatingSize");
    settings.preferredSize
        = lessOne(floating.isEmpty() ? requiredObject(entry, "preferredDockedSize") : floating);
    settings.title = requiredObject(entry, "label").value(QLatin1String("default")).toString();
    return settings;
}
