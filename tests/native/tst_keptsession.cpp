// The kept session over a store in memory: what the page learns from each call, what reaches the
// store (the session's fields and nothing else, never the password), each kind of store that cannot
// be used, the administrator's setting, and that nothing of the session reaches the log. With a
// store that answers late: answers after the calls returned, each to its own call, and the store
// asked one call at a time in the order of the calls.
#include "fakesecretstore.h"
#include "keptsession/keeploginsetting.h"
#include "keptsession/keptsession.h"
#include "log/logsink.h"
#include "log/programlog.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

// Runs KeptSession over a fake store and checks both the answers to the page and the entry left in
// the store. Answers arrive through callbacks: Answers collects them, and Panel wraps the calls
// for a store that answers before they return. Tests of late answers set holdAnswers, call the
// session directly and release one held store call at a time with answerHeld, upon which the
// session passes on the next. One recording sink serves the whole run, so the log test also
// searches the messages of the tests before it.
const QVariantMap kSession = {
    {"damUrl", "http://127.0.0.1:8080"},
    {"account_key", "k3y-0f-th3-s3ss10n"},
    {"user", "alice"},
    {"qzport", "ssl:127.0.0.1:1666"},
    {"qzcharset", "utf8"},
    {"company", "tesmar"},
};

// The whole map is compared, so an answer that carries an extra key, such as a session or a
// reason, does not match.
QVariantMap state(const QString &name)
{
    return {{"state", name}};
}

QVariantMap unavailable(const QString &reason)
{
    return {{"state", "unavailable"}, {"reason", reason}};
}

QVariantMap kept(const QVariantMap &session)
{
    return {{"state", "kept"}, {"session", session}};
}

// Keeps every message of the program log.
class RecordingSink : public LogSink
{
public:
    // Only the text of each record is kept, in order of arrival; the log test searches nothing
    // else.
    QStringList messages;

protected:
    void write(const LogRecord &record) override
    {
        messages << QString::fromStdString(record.message);
    }
};

// The answers one call gives.
template <typename Value> struct Answers
{
    // A list instead of a single value, so that a missing answer and a second one both show.
    QList<Value> given;
    // The function returned points back at this object, so the object must stay alive and in place
    // until the answer has come.
    std::function<void(const Value &)> receiver()
    {
        return [this](const Value &value) { given << value; };
    }
};

// The one answer of a call whose store answers at once: given by the time the call returned.
template <typename Value> Value answeredAtOnce(const Answers<Value> &answers)
{
    // QVERIFY contains a plain return, which does not compile in a function that returns a value.
    // The function behind it records the failure and lets the code go on.
    QTest::qVerify(answers.given.size() == 1, "answers.given.size() == 1",
                   "a call of a store that answers at once has answered once on return", __FILE__,
                   __LINE__);
    // If no answer came, this gives a default value instead of reading past the end of the list.
    return answers.given.value(0);
}

// A session over a fake store. The session owns the store, and the panel keeps a plain pointer to
// it for setting failures and looking at the entry.
struct Panel
{
    explicit Panel(bool allowed = true)
    {
        auto owned = std::make_unique<FakeSecretStore>();
        // Taken before the move, after which the unique_ptr is null.
        store = owned.get();
        keptSession = std::make_unique<KeptSession>(std::move(owned), allowed);
    }

    // The calls with a store that answers at once.
    QVariantMap storeStatus()
    {
        // This local is gone once the method returns, so these wrappers suit only a store that
        // answers at once. With holdAnswers set, a late answer would write into a dead object;
        // such tests keep their own Answers and call keptSession directly.
        Answers<QVariantMap> answers;
        keptSession->storeStatus(answers.receiver());
        return answeredAtOnce(answers);
    }
    QVariantMap read()
    {
        Answers<QVariantMap> answers;
        keptSession->read(answers.receiver());
        return answeredAtOnce(answers);
    }
    bool keep(const QVariantMap &session)
    {
        Answers<bool> answers;
        keptSession->keep(session, answers.receiver());
        return answeredAtOnce(answers);
    }
    bool forget()
    {
        Answers<bool> answers;
        keptSession->forget(answers.receiver());
        return answeredAtOnce(answers);
    }

    // Valid only as long as keptSession lives, because that owns the store.
    FakeSecretStore *store;
    std::unique_ptr<KeptSession> keptSession;
};

} // namespace

// Lets an outcome be used as a column of a test table.
Q_DECLARE_METATYPE(SecretStore::Outcome)

class TestKeptSession : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the other tests. With the threshold at Info, messages of that
    // level reach the sink too, which gives the log test something to search.
    void initTestCase()
    {
        mLog = std::make_shared<RecordingSink>();
        ProgramLog::instance().addSink(mLog);
        ProgramLog::instance().setThreshold(LogLevel::Info);
    }

    void keptThenReadThenForgotten()
    {
        Panel panel;
        QCOMPARE(panel.read(), state("none"));
        QVERIFY(panel.keep(kSession));
        QCOMPARE(panel.read(), kept(kSession));
        QVERIFY(panel.forget());
        QCOMPARE(panel.read(), state("none"));
        // Forgetting what is not kept is no failure: the next start finds nothing either way.
        QVERIFY(panel.forget());
        // The status speaks of the store and not of its contents: it is available although nothing
        // is kept any more.
        QCOMPARE(panel.storeStatus(), state("available"));
    }

    // The company is the one field shown to be optional. The session read back must lack it too,
    // not carry it as an empty text.
    void aSessionWithoutCompanyIsKeptToo()
    {
        Panel panel;
        QVariantMap session = kSession;
        session.remove("company");
        QVERIFY(panel.keep(session));
        QCOMPARE(panel.read(), kept(session));
    }

    // Apart from the empty map, each row differs from a good session in a single field, so a
    // refusal can be traced to that field.
    void refusesAnythingButASession_data()
    {
        QTest::addColumn<QVariantMap>("session");
        QVariantMap withPassword = kSession;
        withPassword.insert("password", "p4ssw0rd-n3v3r-k3pt");
        QVariantMap withoutKey = kSession;
        withoutKey.remove("account_key");
        QVariantMap emptyKey = kSession;
        emptyKey.insert("account_key", "");
        QVariantMap keyNotText = kSession;
        keyNotText.insert("account_key", QVariantList{"k3y"});
        QTest::newRow("with the password") << withPassword;
        QTest::newRow("without an account key") << withoutKey;
        QTest::newRow("with an empty account key") << emptyKey;
        QTest::newRow("a key that is no text") << keyNotText;
        QTest::newRow("nothing") << QVariantMap();
    }

    void refusesAnythingButASession()
    {
        QFETCH(QVariantMap, session);
        Panel panel;
        QVERIFY(!panel.keep(session));
        // False alone would not be enough: the store must not have received any part of the
        // refused session.
        QVERIFY(!panel.store->entry.has_value());
    }

    // The entries are placed straight into the store, past the checks that keep makes. They cover
    // bytes that do not parse, JSON that is no object, an object without the account key, and one
    // that has the key but also a field no session has.
    void anEntryThatIsNoSessionIsNotUsed_data()
    {
        QTest::addColumn<QByteArray>("entry");
        QTest::newRow("not JSON") << QByteArray("k3y");
        QTest::newRow("a list") << QByteArray("[\"k3y\"]");
        QTest::newRow("no key") << QByteArray("{\"damUrl\":\"http://127.0.0.1:8080\"}");
        QTest::newRow("an unknown field")
            << QByteArray("{\"account_key\":\"k3y\",\"password\":\"p\"}");
    }

    void anEntryThatIsNoSessionIsNotUsed()
    {
        QFETCH(QByteArray, entry);
        Panel panel;
        panel.store->entry = entry;
        // The store itself worked, so the page hears that nothing is kept, not that the store is
        // unavailable.
        QCOMPARE(panel.read(), state("none"));
    }

    void aStoreThatCannotBeUsed_data()
    {
        QTest::addColumn<SecretStore::Outcome>("failure");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no store on the bus") << SecretStore::Outcome::NoStore << "no-store";
        QTest::newRow("locked, and the user declined") << SecretStore::Outcome::Locked << "locked";
    }

    // The reason reaches the page through the status and the read. Keep and forget can only answer
    // false, so a page that wants the reason has to ask for one of the other two.
    void aStoreThatCannotBeUsed()
    {
        QFETCH(SecretStore::Outcome, failure);
        QFETCH(QString, reason);
        Panel panel;
        panel.store->failure = failure;
        QCOMPARE(panel.storeStatus(), unavailable(reason));
        QCOMPARE(panel.read(), unavailable(reason));
        QVERIFY(!panel.keep(kSession));
        QVERIFY(!panel.forget());
    }

    void turnedOffByTheAdministrator()
    {
        Panel panel(false);
        // Written directly, because a session that is turned off refuses to keep anything.
        panel.store->entry = QJsonDocument(QJsonObject::fromVariantMap(kSession)).toJson();
        QCOMPARE(panel.storeStatus(), unavailable("turned-off"));
        // A session kept before the setting was made is never used, and the next logout removes it.
        QCOMPARE(panel.read(), unavailable("turned-off"));
        QVERIFY(!panel.keep(kSession));
        QVERIFY(panel.forget());
        QVERIFY(!panel.store->entry.has_value());
        // Only the forget asked the store.
        QCOMPARE(panel.store->calls, 1);
    }

    void answersComeWhenTheStoreAnswers()
    {
        Panel panel;
        // Set before the first call; otherwise the store would answer that call at once and
        // nothing would be queued.
        panel.store->holdAnswers = true;
        Answers<QVariantMap> status;
        Answers<bool> keptOne;
        Answers<QVariantMap> read;
        Answers<bool> forgotten;
        panel.keptSession->storeStatus(status.receiver());
        panel.keptSession->keep(kSession, keptOne.receiver());
        panel.keptSession->read(read.receiver());
        panel.keptSession->forget(forgotten.receiver());
        // Every call has returned; the store is asked the first one only, and nothing is answered.
        QCOMPARE(panel.store->heldCalls(), QStringList{"read"});
        QVERIFY(status.given.isEmpty() && keptOne.given.isEmpty() && read.given.isEmpty()
                && forgotten.given.isEmpty());

        // Each release answers one call of the page and lets the next one reach the store, so the
        // held call changes from read to write, read and remove in the order of the calls above.
        panel.store->answerHeld();
        QCOMPARE(status.given, QList<QVariantMap>{state("available")});
        QCOMPARE(panel.store->heldCalls(), QStringList{"write"});
        panel.store->answerHeld();
        QCOMPARE(keptOne.given, QList<bool>{true});
        QCOMPARE(panel.store->heldCalls(), QStringList{"read"});
        panel.store->answerHeld();
        QCOMPARE(read.given, QList<QVariantMap>{kept(kSession)});
        QCOMPARE(panel.store->heldCalls(), QStringList{"remove"});
        QVERIFY(forgotten.given.isEmpty());
        panel.store->answerHeld();
        QCOMPARE(forgotten.given, QList<bool>{true});
        QVERIFY(panel.store->heldCalls().isEmpty());
        QVERIFY(!panel.store->entry.has_value());
    }

    // The answers are listed in the order they arrive, which is the order of the calls except
    // where a call is refused without asking the store.
    void theStoreIsAskedInTheOrderOfTheCalls_data()
    {
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QVariantList>("answers");
        QVariantMap other = kSession;
        other.insert("user", "bob");
        const QVariant none = state("none");
        QTest::newRow("keep, then forget at once")
            << QStringList{"keep", "forget", "read"} << QVariantList{true, true, none};
        QTest::newRow("forget, then keep at once")
            << QStringList{"forget", "keep", "read"} << QVariantList{true, true, kept(kSession)};
        QTest::newRow("two keeps")
            << QStringList{"keep", "keep bob", "read"} << QVariantList{true, true, kept(other)};
        QTest::newRow("reads between")
            << QStringList{"read", "keep", "status", "read", "forget", "read"}
            << QVariantList{none, true, state("available"), kept(kSession), true, none};
        // The empty session is refused on the spot, while the first keep still waits for the
        // store. So false arrives first, although its call came second.
        QTest::newRow("a refused keep answers before the calls it follows")
            << QStringList{"keep", "keep nothing", "read"}
            << QVariantList{false, true, kept(kSession)};
    }

    // Whatever order the store would answer in (here always the latest call first), each call
    // gets its own answer, and the store's calls run one after the other.
    void theStoreIsAskedInTheOrderOfTheCalls()
    {
        QFETCH(QStringList, calls);
        QFETCH(QVariantList, answers);
        QVariantMap other = kSession;
        other.insert("user", "bob");
        Panel panel;
        panel.store->holdAnswers = true;
        QVariantList given;
        // Takes a QVariant, so the same function can receive the truth values of keep and forget
        // as well as the maps of read and status.
        const auto record = [&given](const QVariant &answer) { given << answer; };
        for (const QString &call : calls) {
            if (call == "read")
                panel.keptSession->read(record);
            else if (call == "status")
                panel.keptSession->storeStatus(record);
            else if (call == "keep")
                panel.keptSession->keep(kSession, record);
            else if (call == "keep bob")
                panel.keptSession->keep(other, record);
            else if (call == "keep nothing")
                panel.keptSession->keep({}, record);
            else if (call == "forget")
                panel.keptSession->forget(record);
            else
                QFAIL(qPrintable("no such call: " + call));
        }
        while (!panel.store->heldCalls().isEmpty()) {
            // More than one held call would mean that the session had not waited for the previous
            // answer. With exactly one, the index passed below is 1 - 1 = 0.
            QCOMPARE(panel.store->heldCalls().size(), 1);
            panel.store->answerHeld(static_cast<int>(panel.store->heldCalls().size()) - 1);
        }
        QCOMPARE(given, answers);
    }

    void aFailedStoreCallLetsTheNextOnesRun()
    {
        Panel panel;
        panel.store->holdAnswers = true;
        Answers<bool> keptOne;
        Answers<QVariantMap> read;
        panel.keptSession->keep(kSession, keptOne.receiver());
        panel.keptSession->read(read.receiver());
        // The keep is already held at this point, but the failure still applies to it, because the
        // fake store looks at the failure when it answers.
        panel.store->failure = SecretStore::Outcome::Locked;
        panel.store->answerHeld();
        QCOMPARE(keptOne.given, QList<bool>{false});
        // Cleared before the read is answered. The read then finds no entry, since the failed keep
        // wrote none, and answers "none" instead of "unavailable".
        panel.store->failure.reset();
        panel.store->answerHeld();
        QCOMPARE(read.given, QList<QVariantMap>{state("none")});
    }

    // Only the word "off" forbids keeping, in either case and with blanks around it. An empty
    // element, a missing one and a missing file all leave it allowed.
    void theSettingInTheConfigurationFile_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("no setting")
            << QByteArray("<config><log_level>INFO</log_level></config>") << true;
        QTest::newRow("off") << QByteArray("<config><keep_login>off</keep_login></config>")
                             << false;
        QTest::newRow("OFF with blanks")
            << QByteArray("<config>\n  <keep_login> OFF </keep_login>\n</config>") << false;
        QTest::newRow("on") << QByteArray("<config><keep_login>on</keep_login></config>") << true;
        QTest::newRow("empty") << QByteArray("<config><keep_login/></config>") << true;
        QTest::newRow("no file") << QByteArray() << true;
    }

    void theSettingInTheConfigurationFile()
    {
        QFETCH(QByteArray, config);
        QFETCH(bool, allowed);
        QTemporaryDir folder;
        const QString path = folder.filePath("config.xml");
        // An empty text stands for the row without a file, so nothing is created and the path
        // leads nowhere.
        if (!config.isEmpty()) {
            // The file object ends with this block, which closes the file and writes out its
            // buffer before the setting is read.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(config);
        }
        QCOMPARE(keepLoginAllowed(path), allowed);
    }

    void nothingOfTheSessionReachesTheLog()
    {
        Panel panel;
        QVERIFY(panel.keep(kSession));
        QCOMPARE(panel.read(), kept(kSession));
        QVERIFY(panel.forget());
        // The failing path is tried as well, since an error message is a likely place for session
        // data to slip into the log.
        panel.store->failure = SecretStore::Outcome::NoStore;
        QVERIFY(!panel.keep(kSession));
        // Without any message the loop below would pass without having checked anything.
        QVERIFY(!mLog->messages.isEmpty());
        for (const QString &message : mLog->messages)
            QVERIFY2(!message.contains(kSession["account_key"].toString()), qPrintable(message));
    }

private:
    // Shared with the program log, which writes into it while the tests read it.
    std::shared_ptr<RecordingSink> mLog;
};

QTEST_GUILESS_MAIN(TestKeptSession)
#include "tst_keptsession.moc"
