// The bridge as native code and page script see it, through a web channel with a recording
// transport instead of a browser, and its open requests through a host link on a fake system.
#include "fakehostlink.h"
#include "fakesecretstore.h"
#include "hostlink/hostlink.h"
#include "keptsession/keptsession.h"
#include "pagenames.h"
#include "pswebviewbridge.h"
#include "resourcecollections.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QWebChannel>
#include <QWebChannelAbstractTransport>
#include <QtTest>

#include <cstdio>

namespace {

// Stands in for the connection to a page: messages from the channel are kept in sent in their
// order, and receive() passes in a message as if the page had sent it. Both work by direct calls,
// so an answer given at once is in sent when receive() returns.
class RecordingTransport : public QWebChannelAbstractTransport
{
public:
    QList<QJsonObject> sent;
    void sendMessage(const QJsonObject &message) override { sent << message; }
    void receive(const QJsonObject &message) { emit messageReceived(message, this); }
};

// What a page-side client learns about the bridge when it connects.
QJsonObject bridgeAsPageSeesIt(QObject *bridge)
{
    // Channel and transport last for this one call, so each call connects anew and gives a
    // snapshot of the property values at that moment.
    QWebChannel channel;
    channel.registerObject(PageNames::kBridgeObject, bridge);
    RecordingTransport transport;
    channel.connectTo(&transport);
    transport.receive(QJsonObject{{"type", 3}, {"id", 1}}); // the client's init request
    return transport.sent.last()
        .value("data")
        .toObject()
        .value(PageNames::kBridgeObject)
        .toObject();
}

QJsonValue propertyValue(const QJsonObject &object, const QString &name)
{
    // A property is described as an array with its name at index 1, its notify signal at index 2
    // and its value last.
    for (const QJsonValue &property : object.value("properties").toArray()) {
        const QJsonArray fields = property.toArray();
        if (fields.at(1).toString() == name)
            return fields.last();
    }
    // Undefined and not null, so that a missing property cannot pass for one whose value is null,
    // as activeDocumentPath is before a document is known.
    return QJsonValue::Undefined;
}

// A page-side client of the bridge: calls its slots as page script does and reads the answers.
class PageClient
{
public:
    explicit PageClient(QObject *bridge)
    {
        // The bridge must be registered before the init request, whose answer describes the
        // objects the channel knows at that time.
        mChannel.registerObject(PageNames::kBridgeObject, bridge);
        mChannel.connectTo(&mTransport);
        mTransport.receive(QJsonObject{{"type", 3}, {"id", 0}}); // the client's init request
        // Must be stored before the next message is built, because indexIn looks up the signal's
        // index in it.
        mInit = mTransport.sent.last();
        // As page script's one listener: the channel sends a signal only once it is connected to.
        mTransport.receive(QJsonObject{{"type", 7},
                                       {"object", PageNames::kBridgeObject},
                                       {"signal", indexIn("signals", "keptSessionAnswered")}});
    }

    // Everything the page learns without asking: the init answer.
    QByteArray initText() const { return QJsonDocument(mInit).toJson(QJsonDocument::Compact); }

    QJsonValue call(const QString &slot, const QJsonArray &args = {})
    {
        // Counting starts at 1, so no call shares the id 0 of the init request, whose answer is
        // recorded in the same list with the same message type.
        const int id = ++mLastId;
        // Type 6 invokes a slot, which the protocol names by its index and not by its text; the
        // answer to it has type 10 and repeats the id.
        mTransport.receive(QJsonObject{{"type", 6},
                                       {"id", id},
                                       {"object", PageNames::kBridgeObject},
                                       {"method", indexIn("methods", slot)},
                                       {"args", args}});
        // The answer need not be the last message: a signal sent while the slot ran is recorded as
        // well, so the id decides.
        for (const QJsonObject &message : mTransport.sent) {
            if (message.value("type").toInt() == 10 && message.value("id").toInt() == id)
                return message.value("data");
        }
        return QJsonValue::Undefined;
    }

    // Calls a kept-session slot with a new request id, as page script does; gives the id.
    int ask(const QString &slot, const QJsonArray &args = {})
    {
        // Separate from the message id that call() counts: this one is the slot's first argument
        // and comes back in keptSessionAnswered. A new client's ask("keepSession", {session})
        // passes [1, session].
        const int requestId = ++mLastRequestId;
        QJsonArray withId{requestId};
        for (const QJsonValue &arg : args)
            withId.append(arg);
        // The slot's own return value is dropped, as the answer comes through the signal, at once
        // or later.
        call(slot, withId);
        return requestId;
    }

    // The answers of keptSessionAnswered that reached the page, as [request id, answer] each.
    QJsonArray keptSessionAnswers() const
    {
        const int signal = indexIn("signals", "keptSessionAnswered");
        QJsonArray answers;
        // Type 1 is an emitted signal. The answers stay in the order they arrived, which is what
        // answersCarryTheIdOfTheirCall compares.
        for (const QJsonObject &message : mTransport.sent) {
            if (message.value("type").toInt() == 1 && message.value("signal").toInt() == signal)
                answers.append(message.value("args"));
        }
        return answers;
    }

    // The answer to a call that answered at once: before its slot returned.
    QJsonValue askAnsweredAtOnce(const QString &slot, const QJsonArray &args = {})
    {
        // Looks only at what has arrived when the slot returns and runs no event loop, so an
        // answer still held back gives Undefined and fails the comparison.
        const int requestId = ask(slot, args);
        for (const QJsonValue &answer : keptSessionAnswers()) {
            if (answer.toArray().at(0).toInt() == requestId)
                return answer.toArray().at(1);
        }
        return QJsonValue::Undefined;
    }

private:
    // The index of a slot or signal (`kind`: "methods" or "signals") that the init answer gives.
    int indexIn(const QString &kind, const QString &name) const
    {
        const QJsonObject bridge
            = mInit.value("data").toObject().value(PageNames::kBridgeObject).toObject();
        // The init answer lists a method or signal with its name at index 0 and its index at 1.
        for (const QJsonValue &method : bridge.value(kind).toArray()) {
            if (method.toArray().at(0).toString() == name)
                return method.toArray().at(1).toInt();
        }
        // No method or signal has the index -1, so a misspelt name cannot reach a different slot.
        return -1;
    }

    QWebChannel mChannel;
    RecordingTransport mTransport;
    QJsonObject mInit;
    int mLastId = 0;
    int mLastRequestId = 0;
};

// Captures what the bridge writes as open requests.
class CapturedStream
{
public:
    // A temporary file of its own, which the C library deletes when the destructor closes it.
    CapturedStream()
        : mFile(std::tmpfile())
    {}
    ~CapturedStream() { std::fclose(mFile); }
    std::FILE *file() const { return mFile; }
    QByteArray text() const
    {
        // Going back to the start also flushes what was written and is needed between writing and
        // reading the same stream. Reading to the end then leaves the position where further
        // writes would append.
        std::rewind(mFile);
        QByteArray bytes;
        char buffer[256];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, mFile)) > 0)
            bytes.append(buffer, static_cast<int>(n));
        return bytes;
    }

private:
    std::FILE *mFile;
};

// A host link with a system's behaviour, on a fake system with a quiet host, writing open requests
// to the stream.
std::unique_ptr<HostLink> hostLinkFor(HostLinkBehaviour behaviour, std::FILE *openRequests = stdout)
{
    // The line source is empty, so this host says nothing. Its line ends come from the same
    // behaviour the link gets, which keeps the two in agreement.
    return std::make_unique<HostLink>(HostLinkSetup{
        std::make_shared<FakePlatform>(), behaviour,
        std::make_shared<ScriptedLineSource>(QByteArray(), behaviour.lineEnds), openRequests});
}

} // namespace

Q_DECLARE_METATYPE(HostLinkBehaviour)

class TestPSWebViewBridge : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerResourceCollections(); }

    void pageSeesConstantsAndNoDocumentYet()
    {
        // Declared before the bridge here and in the other tests, so that the link outlives the
        // bridge, which is given a plain pointer to it.
        const auto link = hostLinkFor(HostLinkBehaviour::forThisSystem());
        PSWebViewBridge bridge(QStringLiteral("tesmardam"), link.get());
        const QJsonObject seen = bridgeAsPageSeesIt(&bridge);
        QCOMPARE(propertyValue(seen, "panelID"), QJsonValue("tesmardam"));
        QCOMPARE(propertyValue(seen, "debug"), QJsonValue(true));
        QCOMPARE(propertyValue(seen, "manifest").toObject().value("version"),
                 QJsonValue("2022.2.1"));
        QVERIFY(propertyValue(seen, "platform").isString());
        QVERIFY(propertyValue(seen, "release").isString());
        // isNull is false for Undefined, so this also shows that the property exists.
        QVERIFY(propertyValue(seen, "activeDocumentPath").isNull());

        // The path is set with no page connected; a page that connects later must find it in its
        // init answer.
        bridge.setActiveDocumentPath(QStringLiteral("/work/hero.blend"));
        QCOMPARE(propertyValue(bridgeAsPageSeesIt(&bridge), "activeDocumentPath"),
                 QJsonValue("/work/hero.blend"));
    }

    void saveSignalHasTheIndexPageScriptUses()
    {
        const auto link = hostLinkFor(HostLinkBehaviour::forThisSystem());
        PSWebViewBridge bridge(QStringLiteral("tesmardam"), link.get());
        const QJsonObject seen = bridgeAsPageSeesIt(&bridge);
        // Page script relies on this fixed number, while the real index follows the order in which
        // the bridge declares its signals. A signal put in front of this one in the class would
        // shift it.
        QVERIFY(seen.value("signals").toArray().contains(
            QJsonArray{"activeDocumentWasSaved", PageNames::kSaveSignalIndex}));
        // The path's change signal travels as the property's notify signal: [1, index] stands for
        // "activeDocumentPath" + "Changed".
        for (const QJsonValue &property : seen.value("properties").toArray()) {
            if (property.toArray().at(1) == QJsonValue("activeDocumentPath"))
                QCOMPARE(property.toArray().at(2), QJsonValue(QJsonArray{1, 5}));
        }
    }

    void samePathTwiceSignalsOnce()
    {
        const auto link = hostLinkFor(HostLinkBehaviour::forThisSystem());
        PSWebViewBridge bridge(QStringLiteral("tesmardam"), link.get());
        // Attached before the first call, so that the change from no path to a.blend is counted as
        // well.
        QSignalSpy changes(&bridge, &PSWebViewBridge::activeDocumentPathChanged);
        bridge.setActiveDocumentPath(QStringLiteral("C:/a.blend"));
        bridge.setActiveDocumentPath(QStringLiteral("C:/a.blend"));
        bridge.setActiveDocumentPath(QStringLiteral("C:/b.blend"));
        // Three calls give two signals, for the first a.blend and for b.blend, so the entry at
        // index 1 carries b.blend.
        QCOMPARE(changes.count(), 2);
        QCOMPARE(changes.at(1).at(0).toString(), QStringLiteral("C:/b.blend"));
    }

    void openPath_data()
    {
        QTest::addColumn<HostLinkBehaviour>("behaviour");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QStringList>("opened");
        const QList<QPair<QByteArray, HostLinkBehaviour>> systems{
            {"windows", HostLinkBehaviour::forWindows()},
            {"linux", HostLinkBehaviour::forLinux()},
            {"macos", HostLinkBehaviour::forMacos()},
        };
        // These four names must be refused on all three systems, so both expected results are
        // empty. Only a lower-case .blend at the very end counts.
        for (const auto &[name, behaviour] : systems) {
            QTest::newRow(name + ": capital extension")
                << behaviour << "/w/hero.BLEND" << QByteArray() << QStringList();
            QTest::newRow(name + ": longer extension")
                << behaviour << "/w/hero.blend1" << QByteArray() << QStringList();
            QTest::newRow(name + ": no extension")
                << behaviour << "/w/hero" << QByteArray() << QStringList();
            QTest::newRow(name + ": picture")
                << behaviour << "/w/hero.png" << QByteArray() << QStringList();
        }
        // The request is the bare path, with its space unquoted, and a line end of CR LF, which
        // the Linux row expects too.
        QTest::newRow("windows: the host opens a blend file")
            << HostLinkBehaviour::forWindows() << "C:\\work\\my hero.blend"
            << QByteArray("C:\\work\\my hero.blend\r\n") << QStringList();
        QTest::newRow("linux: the host opens a blend file")
            << HostLinkBehaviour::forLinux() << "/work/my hero.blend"
            << QByteArray("/work/my hero.blend\r\n") << QStringList();
        // Here nothing is written to the stream, and the handler gets the path as a file URL.
        // toString() shows the space as a space and not as %20.
        QTest::newRow("macos: the system opens a blend file")
            << HostLinkBehaviour::forMacos() << "/work/my hero.blend" << QByteArray()
            << QStringList{"file:///work/my hero.blend"};
    }

    void openPath()
    {
        QFETCH(HostLinkBehaviour, behaviour);
        QFETCH(QString, path);
        QFETCH(QByteArray, request);
        QFETCH(QStringList, opened);
        // Declared before the link, so that the file is closed only after the link that writes to
        // it is gone.
        CapturedStream stdoutStream;
        const auto link = hostLinkFor(behaviour, stdoutStream.file());
        PSWebViewBridge bridge(QStringLiteral("tesmardam"), link.get());
        QStringList handed;
        // Takes the place of really opening the URL, so the test starts nothing on the desktop;
        // true reports success to the bridge.
        bridge.setOpenURLHandler([&handed](const QUrl &url) {
            handed << url.toString();
            return true;
        });

        bridge.openPath(path);
        QCOMPARE(stdoutStream.text(), request);
        QCOMPARE(handed, opened);
        // Holds for the refused rows too: the path becomes the active file even when it is no
        // blend file and nothing is opened.
        QCOMPARE(bridge.activeFileInDAM(), std::optional<QString>(path));
    }

    void keptSessionOnlyToTheCallThatAsks()
    {
        const auto link = hostLinkFor(HostLinkBehaviour::forThisSystem());
        PSWebViewBridge bridge(QStringLiteral("tesmardam"), link.get());
        KeptSession keptSession(std::make_unique<FakeSecretStore>(), true);
        bridge.setKeptSession(&keptSession);
        PageClient page(&bridge);
        const QJsonObject session{{"damUrl", "http://127.0.0.1:8080"},
                                  {"account_key", "k3y-f0r-th3-p4g3"},
                                  {"user", "alice"}};

        // The checks below build on one another: nothing kept, then kept and read back whole, then
        // forgotten. Moving one changes what the others must find.
        QCOMPARE(page.askAnsweredAtOnce("keptSession"), QJsonValue(QJsonObject{{"state", "none"}}));
        QCOMPARE(page.askAnsweredAtOnce("keepSession", {session}), QJsonValue(true));
        QCOMPARE(page.askAnsweredAtOnce("keptSessionStore"),
                 QJsonValue(QJsonObject{{"state", "available"}}));
        QCOMPARE(page.askAnsweredAtOnce("keptSession"),
                 QJsonValue(QJsonObject{{"state", "kept"}, {"session", session}}));
        // Done while the session is still kept: a second page that connects now must not find the
        // key in what it is told unasked. A bridge property holding the session would break this.
        QVERIFY(!PageClient(&bridge).initText().contains("k3y-f0r-th3-p4g3"));
        QCOMPARE(page.askAnsweredAtOnce("forgetKeptSession"), QJsonValue(true));
        QCOMPARE(page.askAnsweredAtOnce("keptSession"), QJsonValue(QJsonObject{{"state", "none"}}));
    }

    void answersCarryTheIdOfTheirCall()
    {
        const auto link = hostLinkFor(HostLinkBehaviour::forThisSystem());
        PSWebViewBridge bridge(QStringLiteral("tesmardam"), link.get());
        auto store = std::make_unique<FakeSecretStore>();
        // The store is about to be moved into keptSession, so this plain pointer is the test's way
        // to it and is good for as long as keptSession lives.
        FakeSecretStore *held = store.get();
        // Must be set before the first request, or that one would be answered at once.
        held->holdAnswers = true;
        KeptSession keptSession(std::move(store), true);
        bridge.setKeptSession(&keptSession);
        PageClient page(&bridge);
        const QJsonObject session{{"account_key", "k3y-f0r-th3-p4g3"}, {"user", "alice"}};

        // The five calls get the ids 1 to 5 in this order, and all are made before the store
        // answers any of them.
        const int read = page.ask("keptSession");
        const int keep = page.ask("keepSession", {session});
        const int refused = page.ask("keepSession", {QJsonObject{{"password", "p"}}});
        const int forget = page.ask("forgetKeptSession");
        const int readAgain = page.ask("keptSession");
        // Every slot has returned; only the refusal, which asks no store, has its answer yet.
        QCOMPARE(page.keptSessionAnswers(), (QJsonArray{QJsonArray{refused, false}}));

        // The list of held calls is asked for anew on each turn, so calls that reach the store
        // while others are being answered are dealt with too.
        while (!held->heldCalls().isEmpty())
            held->answerHeld();
        // By id the order is 3, 1, 2, 4, 5: the refusal first, the rest as they were asked. The
        // first read finds nothing because it came before the keep, and the last because it came
        // after the forget. The extra parentheses keep the macro from splitting the list at its
        // commas.
        QCOMPARE(page.keptSessionAnswers(),
                 (QJsonArray{
                     QJsonArray{refused, false},
                     QJsonArray{read, QJsonObject{{"state", "none"}}},
                     QJsonArray{keep, true},
                     QJsonArray{forget, true},
                     QJsonArray{readAgain, QJsonObject{{"state", "none"}}},
                 }));
    }

    void anAnswerAfterTheBridgeIsGoneReachesNothing()
    {
        const auto link = hostLinkFor(HostLinkBehaviour::forThisSystem());
        auto store = std::make_unique<FakeSecretStore>();
        FakeSecretStore *held = store.get();
        held->holdAnswers = true;
        KeptSession keptSession(std::move(store), true);
        // Held by a pointer so that it can be destroyed in the middle of the test, while its
        // request is still waiting.
        auto closed = std::make_unique<PSWebViewBridge>(QStringLiteral("tesmardam"), link.get());
        closed->setKeptSession(&keptSession);
        // Called directly, without a page, so the request id is given by hand.
        closed->keptSession(1);
        closed.reset();
        // A window opened meanwhile (its bridge may well take the closed one's memory) asked
        // nothing, and is told nothing.
        PSWebViewBridge opened(QStringLiteral("tesmardam"), link.get());
        opened.setKeptSession(&keptSession);
        QSignalSpy answers(&opened, &PSWebViewBridge::keptSessionAnswered);
        // The read is still waiting although its bridge is gone, so the next line really delivers
        // a late answer.
        QCOMPARE(held->heldCalls(), QStringList{"read"});
        // The answer must neither touch the destroyed bridge nor be emitted by the new one. The
        // address alone could not tell the two apart if the memory was used again.
        held->answerHeld();
        QCOMPARE(answers.count(), 0);
    }

    void noKeptSessionWithoutAStore()
    {
        const auto link = hostLinkFor(HostLinkBehaviour::forThisSystem());
        // No setKeptSession call follows, which is the case under test: the slots must still
        // answer, and at once, so that page script is not left waiting.
        PSWebViewBridge bridge(QStringLiteral("tesmardam"), link.get());
        PageClient page(&bridge);
        // Both questions give this same answer with its reason, while keeping and forgetting
        // simply give false.
        const QJsonValue noStore(QJsonObject{{"state", "unavailable"}, {"reason", "no-store"}});
        QCOMPARE(page.askAnsweredAtOnce("keptSessionStore"), noStore);
        QCOMPARE(page.askAnsweredAtOnce("keptSession"), noStore);
        QCOMPARE(page.askAnsweredAtOnce("keepSession", {QJsonObject{{"account_key", "k"}}}),
                 QJsonValue(false));
        QCOMPARE(page.askAnsweredAtOnce("forgetKeptSession"), QJsonValue(false));
    }

    void openExternal_data()
    {
        QTest::addColumn<HostLinkBehaviour>("behaviour");
        QTest::addColumn<QStringList>("opened");
        // An empty list means that the handler must not be called at all, not that it was called
        // and failed.
        QTest::newRow("windows: nothing opened")
            << HostLinkBehaviour::forWindows() << QStringList();
        QTest::newRow("linux: nothing opened") << HostLinkBehaviour::forLinux() << QStringList();
        QTest::newRow("macos: handed to the handler")
            << HostLinkBehaviour::forMacos() << QStringList{"https://dam.example.com/help"};
    }

    void openExternal()
    {
        QFETCH(HostLinkBehaviour, behaviour);
        QFETCH(QStringList, opened);
        const auto link = hostLinkFor(behaviour);
        PSWebViewBridge bridge(QStringLiteral("tesmardam"), link.get());
        QStringList handed;
        // Records the URL instead of opening it, as in openPath, so the macOS row can compare the
        // address handed over.
        bridge.setOpenURLHandler([&handed](const QUrl &url) {
            handed << url.toString();
            return true;
        });
        bridge.openExternal(QStringLiteral("https://dam.example.com/help"));
        QCOMPARE(handed, opened);
    }
};

// Runs with a core application only: the page is played by the recording transport, so neither a
// window nor a browser is needed.
QTEST_GUILESS_MAIN(TestPSWebViewBridge)
#include "tst_pswebviewbridge.moc"
