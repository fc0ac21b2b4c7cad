// The login remembered in one file that every running panel reads and writes: what the next panel
// to start reads after writes from panels side by side, and what is never kept.
#include "rememberedlogin.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// A file that cannot be opened reads as empty content, so a missing file and an empty one look the
// same to the caller.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed QVERIFY returns from this helper alone: the test is marked as failed, but its caller
// still runs on. The file is closed when the helper returns, so the whole content is on disk
// before a RememberedLogin reads it.
void writeContent(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

class TestRememberedLogin : public QObject
{
    Q_OBJECT

private slots:
    // Writes are "panel key value", by panel A or B, both running at once on the same file.
    void nextStartReads_data()
    {
        QTest::addColumn<QStringList>("writes");
        QTest::addColumn<QVariantMap>("expected");
        QTest::newRow("nothing remembered yet") << QStringList() << QVariantMap();
        QTest::newRow("one panel, both keys")
            << QStringList{"A dam_url https://dam.example", "A username alice"}
            << QVariantMap{{"dam_url", "https://dam.example"}, {"username", "alice"}};
        QTest::newRow("each panel one key: neither loses the other's")
            << QStringList{"A username alice", "B dam_url https://dam.example"}
            << QVariantMap{{"dam_url", "https://dam.example"}, {"username", "alice"}};
        QTest::newRow("the same key from both: the last write wins")
            << QStringList{"A username alice", "B username bob", "A dam_url https://a.example"}
            << QVariantMap{{"dam_url", "https://a.example"}, {"username", "bob"}};
        QTest::newRow("the choice to stay logged in, changed in the other panel")
            << QStringList{"A keep_login true", "B keep_login false"}
            << QVariantMap{{"keep_login", "false"}};
        // The trailing space matters: split keeps empty parts, so "B username " gives "B",
        // "username" and "", and the last part is remembered as an empty value.
        QTest::newRow("emptied field stays empty")
            << QStringList{"A username alice", "B username "} << QVariantMap{{"username", ""}};
    }

    void nextStartReads()
    {
        QFETCH(QStringList, writes);
        QFETCH(QVariantMap, expected);
        QTemporaryDir folder;
        // The "data" folder does not exist yet, so the first remember has to succeed without it.
        const QString path = folder.filePath("data/remembered-login.json");
        // Both panels are created before the first write, so neither can have picked up the
        // other's values at its start. A panel that wrote back only what it knew itself would drop
        // the other's key.
        RememberedLogin first(path);
        RememberedLogin second(path);
        for (const QString &write : writes) {
            // A value must not contain a space, as only the first three parts are used.
            const QStringList parts = write.split(QLatin1Char(' '));
            RememberedLogin &panel = parts[0] == "A" ? first : second;
            QVERIFY(panel.remember(parts[1], parts[2]));
        }
        // A third object, made after all the writes, stands for the next panel to start.
        QCOMPARE(RememberedLogin(path).remembered(), expected);
    }

    void keepsNothingButTheLoginKeys()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("remembered-login.json");
        RememberedLogin login(path);
        // An accepted key comes first, so that the later checks look at a file that has content.
        QVERIFY(login.remember("username", "alice"));
        // "Username" differs from the accepted key only in its capital letter, so keys must match
        // exactly.
        for (const char *key : {"password", "account_key", "dam_company", "user", "Username"})
            QVERIFY(!login.remember(key, "s3cret-never-kept"));
        // The raw file is searched as well, because remembered() alone would not show a value that
        // was written but left out on reading.
        QVERIFY(!contentOf(path).contains("s3cret-never-kept"));
        // The extra parentheses keep the preprocessor from taking the comma inside the braces as a
        // separator of macro arguments.
        QCOMPARE(login.remembered(), (QVariantMap{{"username", "alice"}}));
    }

    void startsAfreshFromAnUnreadableFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not JSON") << QByteArray("dam_url=https://dam.example");
        QTest::newRow("cut short") << QByteArray("{\"dam_url\":\"https://dam.ex");
        QTest::newRow("a list") << QByteArray("[\"https://dam.example\"]");
        // Valid JSON with accepted keys, but a number and a null as values: neither may show up as
        // a remembered text.
        QTest::newRow("values not texts") << QByteArray("{\"dam_url\":1,\"username\":null}");
    }

    void startsAfreshFromAnUnreadableFile()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir folder;
        const QString path = folder.filePath("remembered-login.json");
        writeContent(path, content);
        RememberedLogin login(path);
        QCOMPARE(login.remembered(), QVariantMap());
        QVERIFY(login.remember("username", "alice"));
        QCOMPARE(RememberedLogin(path).remembered(), (QVariantMap{{"username", "alice"}}));
    }

    void reportsAFileThatCannotBeWritten()
    {
        QTemporaryDir folder;
        // A plain file where the data folder should be.
        writeContent(folder.filePath("data"), "not a folder");
        RememberedLogin login(folder.filePath("data/remembered-login.json"));
        QVERIFY(!login.remember("username", "alice"));
        // The refused value must not linger in the object either.
        QCOMPARE(login.remembered(), QVariantMap());
    }
};

QTEST_APPLESS_MAIN(TestRememberedLogin)
#include "tst_rememberedlogin.moc"
