// The panel window: title and sizes from the manifest, hidden until the page has loaded, close
// hides.
#include "fakehostlink.h"
#include "openlinksexternallywebenginepage.h"
#include "pswebview.h"
#include "webenginetestmain.h"

#include <QSplitter>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace {

// A host that names itself and then keeps quiet, on a system that records instead of killing.
HostLinkSetup quietHost()
{
    auto platform = std::make_shared<FakePlatform>();
    // The same number stands in the scripted line below, so the process that the host names counts
    // as alive on the fake platform.
    platform->alive.insert(1234);
    return {platform, HostLinkBehaviour::forMacos(),
            std::make_shared<ScriptedLineSource>("i1234,-\n", LineEnds::LineFeed)};
}

} // namespace

class TestPSWebView : public QObject
{
    Q_OBJECT

private slots:
    void titleAndSizesComeFromThePanelEntry()
    {
        // Everything is read straight after construction, so title and sizes must be in place
        // without waiting for the page.
        PSWebView window(QStringLiteral("tesmardam"), false, quietHost());
        QCOMPARE(window.windowTitle(), QStringLiteral("Tesmar DAM"));
        // The entry's minimum is checked as the hint, which is separate from the minimumSize that
        // the next test sets itself.
        QCOMPARE(window.minimumSizeHint(), QSize(429, 399));
        QCOMPARE(window.maximumSize(), QSize(1999, 1999));
        QCOMPARE(window.sizeHint(), QSize(229, 299));
    }

    void opensAtTheStartUpMinimumAndShowsWhenThePageHasLoaded()
    {
        PSWebView window(QStringLiteral("tesmardam"), false, quietHost());
        // Larger than the preferred 229 x 299, so the window must open at this size and not at its
        // size hint.
        window.setMinimumSize(600, 400);
        // No event has been processed since construction, so a finished load cannot have shown the
        // window yet. The next check runs the event loop until it has, for at most 15 seconds.
        QVERIFY(!window.isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(window.isVisible(), 15000);
        QCOMPARE(window.size(), QSize(600, 400));
        // Resizing is held between the limits: 300 x 200 is raised to the 600 x 400 set above, and
        // 2500 x 2500 is cut to the entry's maximum.
        window.resize(300, 200);
        QCOMPARE(window.size(), QSize(600, 400));
        window.resize(2500, 2500);
        QCOMPARE(window.size(), QSize(1999, 1999));
    }

    void closingOnlyHides()
    {
        PSWebView window(QStringLiteral("tesmardam"), false, quietHost());
        window.show();
        // close() gives false when the window refuses the close event, yet the window must be
        // hidden afterwards.
        QVERIFY(!window.close());
        QVERIFY(window.isHidden());
    }

    void pageHasNoContextMenu()
    {
        PSWebView window(QStringLiteral("tesmardam"), false, quietHost());
        const auto views = window.findChildren<QWebEngineView *>();
        // Without developer tools there is a single web view, so first() below is surely the
        // panel's own.
        QCOMPARE(views.size(), 1);
        QCOMPARE(views.first()->contextMenuPolicy(), Qt::NoContextMenu);
    }

    void developerToolsShowBelowThePanel()
    {
        // The second argument asks for developer tools from the start, so they must exist without
        // a call to setDevToolsVisible.
        PSWebView window(QStringLiteral("tesmardam"), true, quietHost());
        QVERIFY(window.areDevToolsVisible());
        const auto *splitter = window.findChild<QSplitter *>();
        QCOMPARE(splitter->count(), 2);
        QCOMPARE(splitter->orientation(), Qt::Vertical);
        QVERIFY(window.page()->devToolsPage() != nullptr);
    }

    // Panels of two hosts at once must never share the engine's on-disk stores.
    void pagesShareOneProfileThatKeepsNothingOnDisk()
    {
        PSWebView window(QStringLiteral("tesmardam"), true, quietHost());
        QWebEngineProfile *profile = window.page()->profile();
        QVERIFY(profile->isOffTheRecord());
        QVERIFY(profile != QWebEngineProfile::defaultProfile());
        // The tools' page must use the panel's profile as well, or it would bring in a second one
        // with stores of its own.
        QCOMPARE(window.page()->devToolsPage()->profile(), profile);
    }

    void developerToolsAreCreatedOnFirstRequestOnly()
    {
        PSWebView window(QStringLiteral("tesmardam"), false, quietHost());
        // The splitter's count shows what has been created: 1 for the page alone, 2 once the
        // developer tools have joined it.
        const auto *splitter = window.findChild<QSplitter *>();
        window.setDevToolsVisible(false); // the current value: nothing happens
        QCOMPARE(splitter->count(), 1);
        window.setDevToolsVisible(true);
        window.setDevToolsVisible(false);
        // Hiding keeps the tools and showing them again reuses them; a second set beside the first
        // would make the count 3.
        window.setDevToolsVisible(true);
        QCOMPARE(splitter->count(), 2);
        QVERIFY(window.areDevToolsVisible());
    }

    void panelIdWithoutUsableEntryFailsConstruction()
    {
        // No entry at all, and an entry (the About command) without sizes or a label.
        QVERIFY_EXCEPTION_THROWN(
            PSWebView window(QStringLiteral("nosuchpanel"), false, quietHost()),
            std::runtime_error);
        QVERIFY_EXCEPTION_THROWN(PSWebView window(QStringLiteral("showAbout"), false, quietHost()),
                                 std::runtime_error);
    }
};

WEBENGINE_TEST_MAIN(TestPSWebView)
#include "tst_pswebview.moc"
