// The plugin manifest carried in the resources, and the panel entry the window is built from.
#pragma once

#include <QJsonObject>
#include <QSize>
#include <QString>

#include <optional>

// Reads and parses qrc:/pswebview/manifest.json; throws std::runtime_error when it is missing or
// not a JSON object.
QJsonObject readPluginManifest();

// The first entry of `entrypoints` whose `id` is the panel id, whatever its type.
std::optional<QJsonObject> findPanelEntry(const QJsonObject &manifest, const QString &panelId);

// What the window takes from the panel entry. Every manifest size is one pixel larger than the
// window's own value in both directions.
struct PanelWindowSettings
{
    QString title;
    QSize minimumSize;
    QSize maximumSize;
    QSize preferredSize;

    // Throws std::runtime_error when the entry lacks a size record or the label.
    static PanelWindowSettings fromPanelEntry(const QJsonObject &entry);
};
