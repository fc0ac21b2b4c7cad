// The window and its host link driven by host lines under each system's behaviour, with a fake
// system and scripted standard input: what each line does to the bridge and the window, when lines
// are read at all, and how the watchdog ends the process.
#include "fakehostlink.h"
#include "hostlink/hostlink.h"
#include "pswebview.h"
#include "pswebviewbridge.h"
#include "webenginetestmain.h"

#include <QLabel>
#include <QSignalSpy>

#include <cstdio>

// Drives a PSWebView and its HostLink with scripted host lines, while a fake platform records what
// would be done to real processes. Tests either handle lines directly with readAllLines or call
// pageLoaded, which runs the window's own start and with it the watchdog and, on Windows and
// Linux, a reader thread. Bridge signals collect in the fixture's events, and kills, exit waits
// and moves to the front collect in the platform. Whatever the platform should report must be set
// before the step that asks for it.
Q_DECLARE_METATYPE(HostLinkBehaviour)

namespace {

// The fixture marks this id as alive, so a script with "i1234,-" names a running host, while one
// with "i999,-" names a host that is not running.
constexpr ProcessId kHost = 1234;

// One window with its link. The platform and the lines are shared with the window, so a test can
// change or inspect them while the link is using them.
struct Fixture
{
    std::shared_ptr<FakePlatform> platform = std::make_shared<FakePlatform>();
    std::shared_ptr<ScriptedLineSource> lines;
    std::unique_ptr<PSWebView> window;
    QStringList events; // what page script would be told, in order
    // The window only gets the pointer; the fixture closes the file, and the C library deletes it
    // at that point.
    std::FILE *openRequests = std::tmpfile();

    // The script is cut with the line ends of the given behaviour, so the same bytes can make
    // different lines on different systems. Both signals are connected before a test reads its
    // first line, and they share one list, which makes the order of a path change and a save
    // visible.
    Fixture(const QByteArray &hostBytes, HostLinkBehaviour behaviour,
            ScriptedLineSource::AfterTheLines after = ScriptedLineSource::AfterTheLines::InputEnds)
    {
        platform->alive.insert(kHost);
        lines = std::make_shared<ScriptedLineSource>(hostBytes, behaviour.lineEnds, after);
        window
            = std::make_unique<PSWebView>(QStringLiteral("tesmardam"), false,
                                          HostLinkSetup{platform, behaviour, lines, openRequests});
        PSWebViewBridge *bridge = window->bridge();
        QObject::connect(bridge, &PSWebViewBridge::activeDocumentPathChanged,
                         [this](const QString &path) { events << "path " + path; });
        QObject::connect(bridge, &PSWebViewBridge::activeDocumentWasSaved,
                         [this](const QString &path) { events << "saved " + path; });
    }
    // The body runs before the members are destroyed, so a waiting reader is released while the
    // window still exists.
    ~Fixture()
    {
        // Lets a reader thread that waits for more input go.
        lines->close();
        std::fclose(openRequests);
    }

    HostLink *link() const { return window->hostLink(); }

    // Every scripted line, handled one after another as the first read handles one.
    void readAllLines()
    {
        // A wait of zero asks only for lines already at hand. The loop therefore stops after the
        // last scripted line and does not hand the end of input to the link, which would end the
        // process.
        while (lines->lineReady(std::chrono::milliseconds(0)))
            link()->readNextLine();
    }

    // The slot is found by its name at run time: if it is renamed, this still compiles but calls
    // nothing. Caller and window live in the same thread, so the slot has run by the time this
    // returns.
    void pageLoaded() { QMetaObject::invokeMethod(window.get(), "startHostLinkOnFirstLoad"); }
};

// The name serves as a row name or as the start of one, so a failing row tells which system's
// behaviour it ran under.
const QList<QPair<QByteArray, HostLinkBehaviour>> kBehaviours{
    {"windows", HostLinkBehaviour::forWindows()},
    {"macos", HostLinkBehaviour::forMacos()},
    {"linux", HostLinkBehaviour::forLinux()},
};

// An object passed to deleteLater goes only when its event is delivered, and no event loop runs
// between the steps of a test. Without this call a label already removed would still be found
// among the window's children. The null receiver stands for all objects.
void deleteRemovedWidgets()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestHostLink : public QObject
{
    Q_OBJECT

private slots:
    // The shared cases run once for each behaviour, and the rows after them cover line ends, where
    // the systems differ. A host id of 0 means that no host has been named.
    void lineEffects_data()
    {
        QTest::addColumn<HostLinkBehaviour>("behaviour");
        QTest::addColumn<QByteArray>("hostBytes");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<qint64>("hostPid");
        struct Case
        {
            const char *name;
            QByteArray bytes;
            QStringList events;
            qint64 hostPid;
        };
        // The path "-" in an identity is one character long and gives no event, just as "fx" gives
        // none. In "f/a.blendX" the X stands where the terminator would be and is cut off, which
        // leaves "/a.blend".
        const QList<Case> everywhere{
            {"identity with a comma in the path",
             "i1234,C:/a,b.blend\n",
             {"path C:/a,b.blend"},
             kHost},
            {"identity without a document", "i1234,-\n", {}, kHost},
            {"identity without a comma is ignored", "i1234\n", {}, 0},
            {"identity with a non-decimal id is ignored", "iabc,C:/a.blend\n", {}, 0},
            {"a one-character path changes nothing", "fx\n", {}, 0},
            {"a two-character path is taken", "fab\n", {"path ab"}, 0},
            {"same path twice is one change", "f/a.blend\nf/a.blend\n", {"path /a.blend"}, 0},
            {"save of the current path",
             "f/a.blend\ns/a.blend\n",
             {"path /a.blend", "saved /a.blend"},
             0},
            {"save of a new path changes it first",
             "s/b.blend\n",
             {"path /b.blend", "saved /b.blend"},
             0},
            {"final line loses its last character", "f/a.blendX", {"path /a.blend"}, 0},
            {"rendering and showing change no path", "r/a.blend\nl\n", {}, 0},
            {"unknown letter", "x/a.blend\n", {}, 0},
            {"later identity replaces the host", "i1234,-\ni77,-\n", {}, 77},
        };
        for (const auto &[name, behaviour] : kBehaviours) {
            for (const Case &c : everywhere)
                QTest::newRow(name + ": " + c.name)
                    << behaviour << c.bytes << c.events << c.hostPid;
        }
        QTest::newRow("windows: CR LF ends a line")
            << HostLinkBehaviour::forWindows() << QByteArray("f/a.blend\r\n")
            << QStringList{"path /a.blend"} << 0LL;
        // The last CR could still be the first half of a CR LF. It counts as a line end here
        // because the script ends the input after it.
        QTest::newRow("windows: lone CR ends a line")
            << HostLinkBehaviour::forWindows() << QByteArray("f/a.blend\rs/a.blend\r")
            << QStringList{"path /a.blend", "saved /a.blend"} << 0LL;
        // Only the LF is a line end here. It is dropped as the last character, and the CR before
        // it becomes part of the path.
        QTest::newRow("linux: CR stays in the path")
            << HostLinkBehaviour::forLinux() << QByteArray("f/a.blend\r\n")
            << QStringList{"path /a.blend\r"} << 0LL;
        QTest::newRow("macos: CR stays in the path")
            << HostLinkBehaviour::forMacos() << QByteArray("f/a.blend\r\n")
            << QStringList{"path /a.blend\r"} << 0LL;
    }

    void lineEffects()
    {
        QFETCH(HostLinkBehaviour, behaviour);
        QFETCH(QByteArray, hostBytes);
        QFETCH(QStringList, events);
        QFETCH(qint64, hostPid);
        Fixture fixture(hostBytes, behaviour);
        fixture.readAllLines();
        QCOMPARE(fixture.events, events);
        QCOMPARE(fixture.link()->hostPid(), hostPid);
        // Lines alone, even malformed or unknown ones, must not lead to a kill.
        QVERIFY(fixture.platform->killed.empty());
    }

    // The test opens /w/hero.blend first. A rendering line for that file puts the notice up, a
    // showing line leaves it, and the other lines tried here take it away, even a save of the same
    // file.
    void renderingNotice_data()
    {
        QTest::addColumn<QByteArray>("hostBytes");
        QTest::addColumn<bool>("shown");
        QTest::newRow("rendering the opened file") << QByteArray("r/w/hero.blend\n") << true;
        QTest::newRow("showing the panel keeps it") << QByteArray("r/w/hero.blend\nl\n") << true;
        QTest::newRow("a document line removes it")
            << QByteArray("r/w/hero.blend\nf/w/b.blend\n") << false;
        QTest::newRow("a save removes it")
            << QByteArray("r/w/hero.blend\ns/w/hero.blend\n") << false;
        QTest::newRow("an identity removes it") << QByteArray("r/w/hero.blend\ni1234,-\n") << false;
        QTest::newRow("an unknown line removes it") << QByteArray("r/w/hero.blend\nx\n") << false;
        QTest::newRow("rendering another file removes it")
            << QByteArray("r/w/hero.blend\nr/w/b.blend\n") << false;
        QTest::newRow("rendering another file shows none")
            << QByteArray("r/w/other.blend\n") << false;
        QTest::newRow("rendering again keeps one")
            << QByteArray("r/w/hero.blend\nr/w/hero.blend\n") << true;
    }

    void renderingNotice()
    {
        QFETCH(QByteArray, hostBytes);
        QFETCH(bool, shown);
        Fixture fixture(hostBytes, HostLinkBehaviour::forThisSystem());
        // This has to come before the lines are read, since the notice appears only if the
        // rendering line names the opened file.
        fixture.window->bridge()->openPath(QStringLiteral("/w/hero.blend"));
        fixture.readAllLines();
        deleteRemovedWidgets();
        // Counting the labels also catches a second notice stacked on the first when the same file
        // is rendered twice. It relies on the window having no other QLabel among its children.
        const auto labels = fixture.window->findChildren<QLabel *>();
        QCOMPARE(labels.size(), shown ? 1 : 0);
        QCOMPARE(fixture.window->renderingNotice() != nullptr, shown);
        if (shown)
            QCOMPARE(labels.first()->text(),
                     QStringLiteral("   Please wait rendering is in progress..."));
    }

    void showLine_data()
    {
        QTest::addColumn<HostLinkBehaviour>("behaviour");
        QTest::addColumn<int>("bringsToFront");
        QTest::newRow("windows shows only") << HostLinkBehaviour::forWindows() << 0;
        QTest::newRow("linux shows only") << HostLinkBehaviour::forLinux() << 0;
        QTest::newRow("macos brings itself to the front") << HostLinkBehaviour::forMacos() << 1;
    }

    // The window becomes visible under every behaviour; only the request to come to the front
    // differs. That list is empty on Windows and Linux, so its first entry is read only where one
    // is expected.
    void showLine()
    {
        QFETCH(HostLinkBehaviour, behaviour);
        QFETCH(int, bringsToFront);
        Fixture fixture("l\n", behaviour);
        fixture.readAllLines();
        QVERIFY(fixture.window->isVisible());
        QCOMPARE(int(fixture.platform->broughtToFront.size()), bringsToFront);
        if (bringsToFront)
            QCOMPARE(fixture.platform->broughtToFront.front(), FakePlatform::kSelf);
    }

    // The page load takes the identity and leaves two of the three lines. Each tick then takes
    // exactly one, so the second path must not show up after the first tick. The ticks are called
    // directly, which spares the test from waiting for the timer.
    void tickReadsOneLineAtATimeOnMacos()
    {
        Fixture fixture("i1234,-\nf/a.blend\nf/b.blend\n", HostLinkBehaviour::forMacos());
        fixture.pageLoaded();
        QVERIFY(fixture.link()->isWatchdogRunning());
        QVERIFY(!fixture.link()->hasReaderThread());
        QCOMPARE(fixture.lines->remaining(), 2);
        fixture.link()->checkHostProcess();
        QCOMPARE(fixture.events, QStringList{"path /a.blend"});
        fixture.link()->checkHostProcess();
        QCOMPARE(fixture.events, (QStringList{"path /a.blend", "path /b.blend"}));
    }

    // Both scripts hold two lines, so one line remaining proves that the first was read and the
    // second was not. In the first row the unread line is the identity itself.
    void firstLineOtherThanLiveIdentityLeavesLaterLinesUnreadOnMacos_data()
    {
        QTest::addColumn<QByteArray>("hostBytes");
        QTest::newRow("document first") << QByteArray("f/a.blend\ni1234,-\n");
        QTest::newRow("host not running") << QByteArray("i999,-\nf/a.blend\n");
    }

    void firstLineOtherThanLiveIdentityLeavesLaterLinesUnreadOnMacos()
    {
        QFETCH(QByteArray, hostBytes);
        Fixture fixture(hostBytes, HostLinkBehaviour::forMacos());
        fixture.pageLoaded();
        QVERIFY(!fixture.link()->isWatchdogRunning());
        QCOMPARE(fixture.lines->remaining(), 1);
    }

    void readerThreadHandlesLaterLines_data()
    {
        QTest::addColumn<HostLinkBehaviour>("behaviour");
        QTest::newRow("windows") << HostLinkBehaviour::forWindows();
        QTest::newRow("linux") << HostLinkBehaviour::forLinux();
    }

    // The page load handles the identity itself and the reader thread handles the rest, so the
    // later results are awaited instead of compared at once.
    void readerThreadHandlesLaterLines()
    {
        QFETCH(HostLinkBehaviour, behaviour);
        // After its last line the script ends the input, as a host that closes the pipe does.
        Fixture fixture("i1234,-\nf/a.blend\ns/a.blend\n", behaviour);
        // Set before the page loads, because the thread may reach the end of the input, and with
        // it the kills, at any time after that.
        fixture.platform->children = {11, 12};
        fixture.pageLoaded();
        QVERIFY(fixture.link()->hasReaderThread());
        QVERIFY(fixture.link()->isWatchdogRunning());
        QTRY_COMPARE(fixture.events, (QStringList{"path /a.blend", "saved /a.blend"}));
        // The children go first and the process itself last: once it had ended itself, it could
        // not end anything else.
        QTRY_COMPARE(fixture.platform->killed,
                     (std::vector<ProcessId>{11, 12, FakePlatform::kSelf}));
    }

    void secondPageLoadReadsNothing_data()
    {
        QTest::addColumn<QByteArray>("hostBytes");
        QTest::addColumn<int>("timers");
        QTest::newRow("after an identity") << QByteArray("i1234,-\nf/a.blend\n") << 1;
        // Without a known host a second load must not start a second reader of the same input.
        QTest::newRow("after a first line that named no host")
            << QByteArray("f/a.blend\nf/b.blend\n") << 0;
    }

    // Each script has two lines, and the first load takes one. If the second load read as well,
    // none would remain; if it started another watchdog, the first row would count two timers.
    void secondPageLoadReadsNothing()
    {
        QFETCH(QByteArray, hostBytes);
        QFETCH(int, timers);
        Fixture fixture(hostBytes, HostLinkBehaviour::forMacos());
        fixture.pageLoaded();
        fixture.pageLoaded();
        QCOMPARE(fixture.lines->remaining(), 1);
        QCOMPARE(fixture.link()->findChildren<QTimer *>().size(), timers);
    }

    // With an empty script the very first read meets the end of the input. The kills are complete
    // when the page load returns, so no waiting is needed.
    void endOfInputEndsTheProcess()
    {
        Fixture fixture("", HostLinkBehaviour::forLinux());
        fixture.platform->children = {11, 21, 22};
        fixture.pageLoaded();
        QCOMPARE(fixture.platform->killed,
                 (std::vector<ProcessId>{11, 21, 22, FakePlatform::kSelf}));
    }

    // The first tick finds the id alive and leaves everything alone, although no line is left to
    // read. Once the id is gone, the next tick kills the children and then the process, reports
    // the loss once and stops the watchdog.
    void processIdTickEndsTheProcessWhenTheHostIsGone()
    {
        Fixture fixture("i1234,-\n", HostLinkBehaviour::forMacos());
        fixture.platform->children = {11};
        fixture.pageLoaded();
        QSignalSpy gone(fixture.link(), &HostLink::hostGone);
        fixture.link()->checkHostProcess();
        QVERIFY(fixture.platform->killed.empty());
        QCOMPARE(gone.count(), 0);
        fixture.platform->alive.erase(kHost);
        fixture.link()->checkHostProcess();
        QCOMPARE(fixture.platform->killed, (std::vector<ProcessId>{11, FakePlatform::kSelf}));
        QCOMPARE(gone.count(), 1);
        QVERIFY(!fixture.link()->isWatchdogRunning());
    }

    // The literal text "no title" counts as a missing window, just as an empty title does.
    void windowTitleTick_data()
    {
        QTest::addColumn<QByteArray>("title");
        QTest::addColumn<bool>("ends");
        QTest::newRow("host window with a title") << QByteArray("Blender [C:/a.blend]") << false;
        QTest::newRow("no window or an empty title") << QByteArray() << true;
        QTest::newRow("no title") << QByteArray("no title") << true;
    }

    void windowTitleTick()
    {
        QFETCH(QByteArray, title);
        QFETCH(bool, ends);
        Fixture fixture("i1234,-\n", HostLinkBehaviour::forWindows());
        // This only makes the host known. The watchdog is not started, so the one check below is
        // the only one that can end the process.
        fixture.readAllLines();
        fixture.platform->hostWindowTitle = title.toStdString();
        fixture.link()->checkHostWindow();
        QCOMPARE(!fixture.platform->killed.empty(), ends);
    }

    void noWatchdogWithoutLiveHost_data()
    {
        QTest::addColumn<QByteArray>("hostBytes");
        QTest::addColumn<bool>("started");
        QTest::newRow("live host") << QByteArray("i1234,-\n") << true;
        QTest::newRow("host not running") << QByteArray("i999,-\n") << false;
        QTest::newRow("no identity") << QByteArray("f/a.blend\n") << false;
    }

    // The fake platform is able to watch exits in every row, so whether a watch exists depends on
    // the host alone. Starting the watchdog without a live host is allowed and does nothing.
    void noWatchdogWithoutLiveHost()
    {
        QFETCH(QByteArray, hostBytes);
        QFETCH(bool, started);
        Fixture fixture(hostBytes, HostLinkBehaviour::forWindows());
        fixture.platform->watchesExits = true;
        fixture.readAllLines();
        fixture.link()->startWatchdog();
        QCOMPARE(fixture.link()->isWatchdogRunning(), started);
        QCOMPARE(fixture.link()->isWatchingHostExit(), started);
    }

    void hostExitIsSeenWithoutTheTick_data()
    {
        QTest::addColumn<HostLinkBehaviour>("behaviour");
        for (const auto &[name, behaviour] : kBehaviours)
            QTest::newRow(name) << behaviour;
    }

    void hostExitIsSeenWithoutTheTick()
    {
        QFETCH(HostLinkBehaviour, behaviour);
        // A helper of the host holds its end of our input open, and the tick's checks would still
        // find the host: its window title is there and its id is still taken.
        Fixture fixture("i1234,-\n", behaviour, ScriptedLineSource::AfterTheLines::InputStaysOpen);
        // Must be set before the page loads, since that is when the link asks to watch the host.
        fixture.platform->watchesExits = true;
        fixture.platform->hostWindowTitle = "Blender";
        fixture.platform->children = {11, 12};
        fixture.pageLoaded();
        QVERIFY(fixture.link()->isWatchingHostExit());
        QSignalSpy gone(fixture.link(), &HostLink::hostGone);

        // Ends only the exit wait: the id stays in the set of live processes and the title stays
        // in place, so the kills can come from nothing but the exit notice.
        fixture.platform->ends->end(kHost);
        QTRY_COMPARE(fixture.platform->killedSoFar(),
                     (std::vector<ProcessId>{11, 12, FakePlatform::kSelf}));
        QTRY_COMPARE(gone.count(), 1);
        QVERIFY(!fixture.link()->isWatchdogRunning());
    }

    // When a later identity replaces the host, the end of the earlier one must no longer end this
    // process, while the end of the new one must.
    void exitWaitFollowsALaterIdentity()
    {
        // The tick reads the second identity on macOS.
        Fixture fixture("i1234,-\ni77,-\n", HostLinkBehaviour::forMacos());
        fixture.platform->watchesExits = true;
        // Only a running host is watched, so the second id has to be alive before the tick reads
        // its line.
        fixture.platform->alive.insert(77);
        fixture.pageLoaded();
        fixture.link()->checkHostProcess();
        QCOMPARE(fixture.platform->watched, (std::vector<ProcessId>{kHost, 77}));

        fixture.platform->ends->end(kHost);
        // Gives a late notice about the first host time to be delivered; checked at once, the list
        // would be empty in any case.
        QTest::qWait(200);
        QVERIFY(fixture.platform->killedSoFar().empty());
        fixture.platform->ends->end(77);
        QTRY_COMPARE(fixture.platform->killedSoFar(),
                     (std::vector<ProcessId>{FakePlatform::kSelf}));
    }
};

WEBENGINE_TEST_MAIN(TestHostLink)
#include "tst_hostlink.moc"
