// Refuses every request of the panel page that its policy does not allow, above all local files:
// with the engine's same-origin checks off, page script could otherwise read any file the user can.
#pragma once

#include <QWebEngineUrlRequestInterceptor>

class LocalRequestBlocker : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT

public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo &info) override;
};
