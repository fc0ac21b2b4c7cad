// Whether the panel may keep a login between starts: on unless logs/config.xml says
// <keep_login>off</keep_login>, which lets a studio that forbids it turn it off.
#pragma once

#include <QString>

bool keepLoginAllowed(const QString &configPath);
