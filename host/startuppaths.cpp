#include "startuppaths.h"

#include <QDir>

StartupPaths StartupPaths::fromWorkingDirectory()
{
    const QString base = QDir::currentPath();
    const auto under = [&base](const char *tail) {
        return QDir::toNativeSeparators(base + QLatin1Char('/') + QLatin1String(tail));
    };
    return {under("logs/config.xml"), under("logs/run.log"), under("icon/plugin_402x.png")};
}
