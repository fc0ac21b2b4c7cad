// The kept session over a store in memory: what the page learns from each call, what reaches the
// store (the session's fields and nothing else, never the password), each kind of store that cannot
// be used, the administrator's setting, and that nothing of the session reaches the log.
#include "fakesecretstore.h"
#include "keptsession/keeploginsetting.h"
#include "keptsession/keptsession.h"
#include "log/logsink.h"
#include "log/programlog.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QVariantMap kSession = {
    {"damUrl", "http://127.0.0.1:8080"},
    {"account_key", "k3y-0f-th3-s3ss10n"},
    {"user", "alice"},
    {"qzport", "ssl:127.0.0.1:1666"},
    {"qzcharset", "utf8"},
    {"company", "tesmar"},
};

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
    QStringList messages;

protected:
    void write(const LogRecord &record) override
    {
        messages << QString::fromStdString(record.message);
    }
};

struct Panel
{
    explicit Panel(bool allowed = true)
    {
        auto owned = std::make_unique<FakeSecretStore>();
        store = owned.get();
        keptSession = std::make_unique<KeptSession>(std::move(owned), allowed);
    }
    FakeSecretStore *store;
    std::unique_ptr<KeptSession> keptSession;
};

} // namespace

Q_DECLARE_METATYPE(SecretStore::Outcome)

class TestKeptSession : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        mLog = std::make_shared<RecordingSink>();
        ProgramLog::instance().addSink(mLog);
        ProgramLog::instance().setThreshold(LogLevel::Info);
    }

    void keptThenReadThenForgotten()
    {
        Panel panel;
        QCOMPARE(panel.keptSession->read(), state("none"));
        QVERIFY(panel.keptSession->keep(kSession));
        QCOMPARE(panel.keptSession->read(), kept(kSession));
        QVERIFY(panel.keptSession->forget());
        QCOMPARE(panel.keptSession->read(), state("none"));
        // Forgetting what is not kept is no failure: the next start finds nothing either way.
        QVERIFY(panel.keptSession->forget());
        QCOMPARE(panel.keptSession->storeStatus(), state("available"));
    }

    void aSessionWithoutCompanyIsKeptToo()
    {
        Panel panel;
        QVariantMap session = kSession;
        session.remove("company");
        QVERIFY(panel.keptSession->keep(session));
        QCOMPARE(panel.keptSession->read(), kept(session));
    }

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
        QVERIFY(!panel.keptSession->keep(session));
        QVERIFY(!panel.store->entry.has_value());
    }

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
        QCOMPARE(panel.keptSession->read(), state("none"));
    }

    void aStoreThatCannotBeUsed_data()
    {
        QTest::addColumn<SecretStore::Outcome>("failure");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no store on the bus") << SecretStore::Outcome::NoStore << "no-store";
        QTest::newRow("locked, and the user declined") << SecretStore::Outcome::Locked << "locked";
    }

    void aStoreThatCannotBeUsed()
    {
        QFETCH(SecretStore::Outcome, failure);
        QFETCH(QString, reason);
        Panel panel;
        panel.store->failure = failure;
        QCOMPARE(panel.keptSession->storeStatus(), unavailable(reason));
        QCOMPARE(panel.keptSession->read(), unavailable(reason));
        QVERIFY(!panel.keptSession->keep(kSession));
        QVERIFY(!panel.keptSession->forget());
    }

    void turnedOffByTheAdministrator()
    {
        Panel panel(false);
        panel.store->entry = QJsonDocument(QJsonObject::fromVariantMap(kSession)).toJson();
        QCOMPARE(panel.keptSession->storeStatus(), unavailable("turned-off"));
        // A session kept before the setting was made is never used, and the next logout removes it.
        QCOMPARE(panel.keptSession->read(), unavailable("turned-off"));
        QVERIFY(!panel.keptSession->keep(kSession));
        QVERIFY(panel.keptSession->forget());
        QVERIFY(!panel.store->entry.has_value());
    }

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
        if (!config.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(config);
        }
        QCOMPARE(keepLoginAllowed(path), allowed);
    }

    void nothingOfTheSessionReachesTheLog()
    {
        Panel panel;
        QVERIFY(panel.keptSession->keep(kSession));
        QCOMPARE(panel.keptSession->read(), kept(kSession));
        QVERIFY(panel.keptSession->forget());
        panel.store->failure = SecretStore::Outcome::NoStore;
        QVERIFY(!panel.keptSession->keep(kSession));
        QVERIFY(!mLog->messages.isEmpty());
        for (const QString &message : mLog->messages)
            QVERIFY2(!message.contains(kSession["account_key"].toString()), qPrintable(message));
    }

private:
    std::shared_ptr<RecordingSink> mLog;
};

QTEST_GUILESS_MAIN(TestKeptSession)
#include "tst_keptsession.moc"
