// The kept session's entry in a real Secret Service: GNOME Keyring on a private D-Bus session bus
// of this test, unlocked with a test password, as on a desktop after the user logged in. First the
// same bus without any Secret Service on it. Each call returns before the store's answer, which
// comes through the event loop.
#include "keptsession/keychainsecretstore.h"

#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

namespace {

// A session bus that starts no service by itself: only what the test runs is on it.
// (No raw string literals in this file: moc 5.15 loses its way in them.)
const char kBusConfig[]
    = "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
      " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
      "<busconfig>\n"
      "  <type>session</type>\n"
      "  <listen>unix:tmpdir=/tmp</listen>\n"
      "  <auth>EXTERNAL</auth>\n"
      "  <policy context=\"default\">\n"
      // As a desktop's session bus allows: GNOME Keyring does not answer without eavesdropping.
      "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
      "    <allow eavesdrop=\"true\"/>\n"
      "    <allow own=\"*\"/>\n"
      "  </policy>\n"
      "</busconfig>\n";

const QByteArray kSecret = "{\"account_key\":\"r34l-st0r3-k3y-5e2\"}";

// The store's answer to a call, once it has come (within 10 s).
SecretStore::Answer answerOf(const std::function<void(SecretStore::Done)> &call)
{
    // Shared with the call: an answer later than the wait must not reach a finished frame.
    const auto answer = std::make_shared<std::optional<SecretStore::Answer>>();
    call([answer](const SecretStore::Answer &given) { *answer = given; });
    if (!QTest::qWaitFor([&answer] { return answer->has_value(); }, 10000))
        return {SecretStore::Outcome::NoStore, {}, QStringLiteral("no answer within 10 s")};
    return **answer;
}

bool anyFileHolds(const QString &folder, const QByteArray &text)
{
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text))
            return true;
    }
    return false;
}

} // namespace

class TestKeychainSecretStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(mHome.isValid());
        QFile config(mHome.filePath("bus.conf"));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write(kBusConfig);
        config.close();
        mBus.start("dbus-daemon",
                   {"--nofork", "--print-address=1", "--config-file", config.fileName()});
        QVERIFY2(mBus.waitForStarted(), "dbus-daemon is missing (scripts/install-deps.sh)");
        QTRY_VERIFY(mBus.canReadLine());
        const QByteArray address = mBus.readLine().trimmed();
        // Before the library's first call: it connects to the session bus once.
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        qputenv("HOME", mHome.path().toUtf8());
        qputenv("XDG_DATA_HOME", mHome.filePath("data").toUtf8());
        qputenv("XDG_RUNTIME_DIR", mHome.path().toUtf8());
    }

    void noSecretServiceOnTheBus()
    {
        KeychainSecretStore store("Tesmar DAM panel test", "kept session");
        QCOMPARE(answerOf([&](auto done) { store.read(done); }).outcome,
                 SecretStore::Outcome::NoStore);
        QCOMPARE(answerOf([&](auto done) { store.write(kSecret, done); }).outcome,
                 SecretStore::Outcome::NoStore);
        // Nothing went anywhere else instead.
        QVERIFY(!anyFileHolds(mHome.path(), "r34l-st0r3-k3y"));
    }

    void writtenReadAndRemoved()
    {
        startKeyring();
        if (QTest::currentTestFailed())
            return;
        KeychainSecretStore store("Tesmar DAM panel test", "kept session");
        QCOMPARE(answerOf([&](auto done) { store.read(done); }).outcome,
                 SecretStore::Outcome::NotFound);

        // The call returns before the keyring has answered over the bus.
        std::optional<SecretStore::Outcome> written;
        store.write(kSecret,
                    [&written](const SecretStore::Answer &answer) { written = answer.outcome; });
        QVERIFY(!written.has_value());
        QTRY_COMPARE(written, std::optional(SecretStore::Outcome::Done));

        // Another panel of the same user finds the same entry.
        KeychainSecretStore another("Tesmar DAM panel test", "kept session");
        const SecretStore::Answer found = answerOf([&](auto done) { another.read(done); });
        QCOMPARE(found.outcome, SecretStore::Outcome::Done);
        QCOMPARE(found.secret, kSecret);
        // Only the keyring's own, encrypted file holds it.
        QVERIFY(!anyFileHolds(mHome.path(), "r34l-st0r3-k3y"));

        QCOMPARE(answerOf([&](auto done) { store.remove(done); }).outcome,
                 SecretStore::Outcome::Done);
        QCOMPARE(answerOf([&](auto done) { another.read(done); }).outcome,
                 SecretStore::Outcome::NotFound);
    }

    void cleanupTestCase()
    {
        for (QProcess *process : {&mKeyring, &mBus}) {
            process->terminate();
            process->waitForFinished();
        }
    }

private:
    void startKeyring()
    {
        mKeyring.start("gnome-keyring-daemon",
                       {"--foreground", "--unlock", "--components=secrets"});
        QVERIFY2(mKeyring.waitForStarted(), "gnome-keyring-daemon is missing (install-deps.sh)");
        mKeyring.write("test-keyring-password");
        mKeyring.closeWriteChannel();
        // It is ready once it has created and unlocked the login keyring, and answers on the bus
        // (it writes the keyring a moment before it takes its name there).
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(mHome.filePath("data/keyrings/login.keyring")),
                                 10000);
        const auto answers = [] {
            KeychainSecretStore store("Tesmar DAM panel test", "readiness");
            return answerOf([&](auto done) { store.read(done); }).outcome
                   != SecretStore::Outcome::NoStore;
        };
        QTRY_VERIFY_WITH_TIMEOUT(answers(), 10000);
    }

    QTemporaryDir mHome;
    QProcess mBus;
    QProcess mKeyring;
};

QTEST_GUILESS_MAIN(TestKeychainSecretStore)
#include "tst_keychainsecretstore.moc"
