// The two user scripts injected into every document of the panel page: the web channel's page-side
// script and the script that hands native objects to page script by name (QZVObjectInjection).
#pragma once

#include <QList>
#include <QString>
#include <QWebEngineScript>

// The text of the web channel's page-side script from Qt's own resources; empty when unavailable.
QString get_webchannel_source();

// Built on the first call; every later call returns the same pair.
QList<QWebEngineScript> objectInjectionScripts();
