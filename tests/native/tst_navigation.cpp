// What the panel page lets load and what it hands to the system browser.
#include "openlinksexternallywebenginepage.h"
#include "webenginetestmain.h"

class NavigablePage : public OpenLinksExternallyWebEnginePage
{
public:
    using OpenLinksExternallyWebEnginePage::acceptNavigationRequest;
};

class TestNavigation : public QObject
{
    Q_OBJECT

private slots:
    void navigation_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("mainFrame");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("openedOutside");
        const int link = QWebEnginePage::NavigationTypeLinkClicked;
        const int typed = QWebEnginePage::NavigationTypeTyped;
        const int redirect = QWebEnginePage::NavigationTypeRedirect;
        const int reload = QWebEnginePage::NavigationTypeReload;
        QTest::newRow("web link") << "https://dam.example.com/acme/dam/projects/7" << link << true
                                  << false << true;
        QTest::newRow("plain http link")
            << "http://dam.example.com/" << link << true << false << true;
        QTest::newRow("mail link") << "mailto:support@example.com" << link << true << false << true;
        QTest::newRow("link to a local file")
            << "file:///usr/bin/xterm" << link << true << false << false;
        QTest::newRow("link with a custom scheme")
            << "steam://run/1" << link << true << false << false;
        QTest::newRow("link inside our pages")
            << "qrc:/pswebview/index.html" << link << true << false << false;
        QTest::newRow("our page") << "qrc:/pswebview/custom-index.html" << typed << true << true
                                  << false;
        QTest::newRow("reload of our page")
            << "qrc:/pswebview/custom-index.html" << reload << true << true << false;
        QTest::newRow("main frame sent to the web")
            << "https://evil.example/" << redirect << true << false << true;
        QTest::newRow("main frame sent to a file")
            << "file:///tmp/page.html" << typed << true << false << false;
    }

    void navigation()
    {
        QFETCH(QString, url);
        QFETCH(int, type);
        QFETCH(bool, mainFrame);
        QFETCH(bool, accepted);
        QFETCH(bool, openedOutside);
        NavigablePage page;
        QList<QUrl> opened;
        page.setUrlOpener([&opened](const QUrl &target) {
            opened << target;
            return true;
        });
        QCOMPARE(page.acceptNavigationRequest(QUrl(url), QWebEnginePage::NavigationType(type),
                                              mainFrame),
                 accepted);
        QCOMPARE(opened, openedOutside ? QList<QUrl>{QUrl(url)} : QList<QUrl>{});
    }
};

WEBENGINE_TEST_MAIN(TestNavigation)
#include "tst_navigation.moc"
