// Stands in for a window that page script asks for (window.open, a link to a new window). It is
// never shown and never loads anything: it only learns the address the new window was to show,
// hands it on once, and deletes itself.
#pragma once

#include <QWebEnginePage>

class PopupCatcherPage : public QWebEnginePage
{
    Q_OBJECT

public:
    PopupCatcherPage(QWebEngineProfile *profile, QObject *parent);

signals:
    void addressRequested(const QUrl &url);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;

private:
    bool mAddressTaken = false;
};
