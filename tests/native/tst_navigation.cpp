// What the panel page lets load, in its main frame, its sub-frames and its requests, and what it
// hands to the system browser.
#include "openlinksexternallywebenginepage.h"
#include "pagepolicy.h"
#include "webenginetestmain.h"

#include <QPointer>
#include <QWebEngineProfile>

// Puts addresses to the page and to PagePolicy without loading them, and checks which are let in
// and which are handed out. NavigablePage makes the two overrides callable from the tests, and
// each test that uses a page replaces its URL opener with one that records the address in a list,
// so that "opened outside" can be compared. Navigations and popups go through such a page, while
// requests are put to the static PagePolicy::mayRequest and need none.
class NavigablePage : public OpenLinksExternallyWebEnginePage
{
public:
    NavigablePage()
        : OpenLinksExternallyWebEnginePage(QWebEngineProfile::defaultProfile(), nullptr)
    {}
    using OpenLinksExternallyWebEnginePage::acceptNavigationRequest;
    using OpenLinksExternallyWebEnginePage::createWindow;
};

// Asks any page whether it accepts a navigation, as the engine does.
struct NavigationAsker : QWebEnginePage
{
    static bool ask(QWebEnginePage *page, const QUrl &url, NavigationType type)
    {
        // The function is protected in QWebEnginePage, and naming it through this derived struct
        // satisfies the access check. As the struct does not override it, the pointer still has
        // the type of a QWebEnginePage member and can be applied to any page; the call is virtual,
        // so the page's own override answers. The last argument says main frame.
        return (page->*(&NavigationAsker::acceptNavigationRequest))(url, type, true);
    }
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
        // Kept as int to match the "type" column, so the enum needs no metatype declaration;
        // navigation() casts it back.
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
        // The address alone does not decide: qrc pages are accepted below when typed or reloaded,
        // but a click on a link to one is refused and opened nowhere.
        QTest::newRow("link inside our pages")
            << "qrc:/pswebview/index.html" << link << true << false << false;
        QTest::newRow("our page") << "qrc:/pswebview/custom-index.html" << typed << true << true
                                  << false;
        QTest::newRow("reload of our page")
            << "qrc:/pswebview/custom-index.html" << reload << true << true << false;
        // No click is needed here: a main frame redirected to a web address stays where it is and
        // the address goes to the opener. The same redirect in a sub-frame, further down, is
        // refused without being opened.
        QTest::newRow("main frame sent to the web")
            << "https://evil.example/" << redirect << true << false << true;
        QTest::newRow("main frame sent to a file")
            << "file:///tmp/page.html" << typed << true << false << false;
        const int other = QWebEnginePage::NavigationTypeOther;
        QTest::newRow("our page in a frame")
            << "qrc:/pswebview/index.html" << other << false << true << false;
        QTest::newRow("empty frame") << "about:blank" << other << false << true << false;
        QTest::newRow("remote page in a frame")
            << "http://127.0.0.1:8000/frame" << other << false << false << false;
        QTest::newRow("frame redirected to the web")
            << "https://evil.example/" << redirect << false << false << false;
        QTest::newRow("local file in a frame")
            << "file:///etc/hostname" << other << false << false << false;
        QTest::newRow("data document in a frame")
            << "data:text/html,<script>parent.qt</script>" << other << false << false << false;
        // Shares the about scheme with the accepted about:blank, so a check of the scheme alone
        // could not satisfy both rows.
        QTest::newRow("written document in a frame")
            << "about:srcdoc" << other << false << false << false;
        // Of the sub-frame rows only this one reaches the opener: the address is refused in the
        // frame like the redirect above, but the click sends it outside.
        QTest::newRow("link clicked in a frame")
            << "https://dam.example.com/" << link << false << false << true;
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
        // Comparing whole lists also catches an address that is handed over twice, or in a changed
        // form.
        QCOMPARE(opened, openedOutside ? QList<QUrl>{QUrl(url)} : QList<QUrl>{});
    }

    void requests_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("our resources") << "qrc:/pswebview/index.js" << true;
        QTest::newRow("sync agent") << "http://127.0.0.1:3001/api/v1/info/version" << true;
        // Requests are judged more widely than navigations: a web address may be fetched by the
        // page, although no frame may navigate to one.
        QTest::newRow("asset server") << "https://dam.example.com/api/projects" << true;
        QTest::newRow("picture from data") << "data:image/png;base64,iVBORw0KGgo=" << true;
        QTest::newRow("picture made by the page") << "blob:qrc:/0f9c" << true;
        QTest::newRow("local file") << "file:///etc/hostname" << false;
        // QUrl lower-cases the scheme when it parses the address, so the policy sees "file" here
        // too.
        QTest::newRow("local file, capitals") << "FILE:///etc/hostname" << false;
        // The scheme of this address is "filesystem" and the inner "file:" is part of its path, so
        // refusing the file scheme alone would not cover it.
        QTest::newRow("file system of the page") << "filesystem:file:///etc/hostname" << false;
        QTest::newRow("engine pages") << "chrome://gpu" << false;
        QTest::newRow("ftp") << "ftp://example.com/file" << false;
    }

    void requests()
    {
        QFETCH(QString, url);
        QFETCH(bool, allowed);
        QCOMPARE(PagePolicy::mayRequest(QUrl(url)), allowed);
    }

    void popups_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("openedOutside");
        QTest::newRow("web address") << "https://dam.example.com/help" << true;
        QTest::newRow("plain web address") << "http://dam.example.com/" << true;
        QTest::newRow("local file") << "file:///etc/passwd" << false;
        QTest::newRow("our page") << "qrc:/pswebview/index.html" << false;
        // Stricter than a clicked link: navigation() expects a mailto link to be handed to the
        // opener, while a popup with such an address is dropped.
        QTest::newRow("mail") << "mailto:support@example.com" << false;
        QTest::newRow("script address") << "javascript:alert(1)" << false;
    }

    // A new window the page asks for is never created: the page stands in for it, takes its first
    // address, refuses to load it, and hands it to the system only if it is a web address.
    void popups()
    {
        QFETCH(QString, url);
        QFETCH(bool, openedOutside);
        NavigablePage opener;
        QList<QUrl> opened;
        opener.setUrlOpener([&opened](const QUrl &target) {
            opened << target;
            return true;
        });
        // QPointer turns null when the page is deleted, which the last check of this test relies
        // on.
        QPointer<QWebEnginePage> popup = opener.createWindow(QWebEnginePage::WebBrowserWindow);
        QVERIFY(popup);
        QVERIFY(!NavigationAsker::ask(popup, QUrl(url), QWebEnginePage::NavigationTypeTyped));
        // The first address uses up the popup: this second one is a web address too, yet it must
        // not be added to the list. For "web address" the list therefore ends with one entry, the
        // help page. No event loop runs between the two questions, and the popup must still be
        // alive for this one.
        QVERIFY(!NavigationAsker::ask(popup, QUrl("https://second.example/"),
                                      QWebEnginePage::NavigationTypeRedirect));
        QCOMPARE(opened, openedOutside ? QList<QUrl>{QUrl(url)} : QList<QUrl>{});
        // The popup must delete itself, as the test never does. QTRY_VERIFY processes events while
        // it waits, which gives a deferred deletion the chance to run.
        QTRY_VERIFY(popup.isNull());
    }
};

WEBENGINE_TEST_MAIN(TestNavigation)
#include "tst_navigation.moc"
