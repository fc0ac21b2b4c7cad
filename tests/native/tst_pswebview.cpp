// The panel window: title and sizes from the manifest, hidden until the page has loaded, close
// hides.
#include "openlinksexternallywebenginepage.h"
#include "pswebview.h"
#include "webenginetestmain.h"

#include <QSplitter>
#include <QWebEngineView>

class TestPSWebView : public QObject
{
    Q_OBJECT

private slots:
    void titleAndSizesComeFromThePanelEntry()
    {
        PSWebView window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Tesmar DAM"));
        QCOMPARE(window.minimumSizeHint(), QSize(429, 399));
        QCOMPARE(window.maximumSize(), QSize(1999, 1999));
        QCOMPARE(window.sizeHint(), QSize(229, 299));
    }

    void opensAtTheStartUpMinimumAndShowsWhenThePageHasLoaded()
    {
        PSWebView window;
        window.setMinimumSize(600, 400);
        QVERIFY(!window.isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(window.isVisible(), 15000);
        QCOMPARE(window.size(), QSize(600, 400));
        window.resize(300, 200);
        QCOMPARE(window.size(), QSize(600, 400));
        window.resize(2500, 2500);
        QCOMPARE(window.size(), QSize(1999, 1999));
    }

    void closingOnlyHides()
    {
        PSWebView window;
        window.show();
        QVERIFY(!window.close());
        QVERIFY(window.isHidden());
    }

    void pageHasNoContextMenu()
    {
        PSWebView window;
        const auto views = window.findChildren<QWebEngineView *>();
        QCOMPARE(views.size(), 1);
        QCOMPARE(views.first()->contextMenuPolicy(), Qt::NoContextMenu);
    }

    void developerToolsShowBelowThePanel()
    {
        PSWebView window(QStringLiteral("tesmardam"), true);
        QVERIFY(window.areDevToolsVisible());
        const auto *splitter = window.findChild<QSplitter *>();
        QCOMPARE(splitter->count(), 2);
        QCOMPARE(splitter->orientation(), Qt::Vertical);
        QVERIFY(window.page()->devToolsPage() != nullptr);
    }

    void developerToolsAreCreatedOnFirstRequestOnly()
    {
        PSWebView window;
        const auto *splitter = window.findChild<QSplitter *>();
        window.setDevToolsVisible(false); // the current value: nothing happens
        QCOMPARE(splitter->count(), 1);
        window.setDevToolsVisible(true);
        window.setDevToolsVisible(false);
        window.setDevToolsVisible(true);
        QCOMPARE(splitter->count(), 2);
        QVERIFY(window.areDevToolsVisible());
    }

    void panelIdWithoutUsableEntryFailsConstruction()
    {
        // No entry at all, and an entry (the About command) without sizes or a label.
        QVERIFY_EXCEPTION_THROWN(PSWebView window(QStringLiteral("nosuchpanel")),
                                 std::runtime_error);
        QVERIFY_EXCEPTION_THROWN(PSWebView window(QStringLiteral("showAbout")), std::runtime_error);
    }
};

WEBENGINE_TEST_MAIN(TestPSWebView)
#include "tst_pswebview.moc"
