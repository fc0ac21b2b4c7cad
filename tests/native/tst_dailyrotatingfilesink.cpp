// Rotation of the program log file, on a clock the test moves instead of waiting.
#include "log/dailyrotatingfilesink.h"

#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

namespace {

class FakeClock : public Clock
{
public:
    std::time_t current = 0;
    std::time_t now() const override { return current; }
};

// 2024-08-19 10:00:00 UTC
constexpr std::time_t kDayOne = 1724061600;
constexpr std::time_t kHour = 3600;

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeFile(const QString &path, const QByteArray &content, std::time_t modified)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    QVERIFY(file.flush()); // the modification time is set last, so a later flush cannot move it
    QVERIFY(file.setFileTime(QDateTime::fromSecsSinceEpoch(modified),
                             QFileDevice::FileModificationTime));
}

LogRecord entry(const std::string &message)
{
    return LogRecord{LogLevel::Info, 0, "test.cpp", 1, message};
}

} // namespace

class TestDailyRotatingFileSink : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qputenv("TZ", "UTC");
        tzset();
    }

    void init()
    {
        mFolder.reset(new QTemporaryDir);
        mLog = mFolder->filePath("run.log");
    }

    void createsMissingFileBeforeAnyEntry()
    {
        FakeClock clock;
        clock.current = kDayOne;
        DailyRotatingFileSink sink(mLog, clock);
        QVERIFY(sink.isOpen());
        QVERIFY(QFile::exists(mLog));
        QCOMPARE(sink.rotationTime(), kDayOne + 24 * kHour);
    }

    void staleLogMovedUnderItsDateByFirstEntry()
    {
        writeFile(mLog, "yesterday\n", kDayOne);
        FakeClock clock;
        clock.current = kDayOne + 30 * kHour;
        DailyRotatingFileSink sink(mLog, clock);
        QCOMPARE(sink.rotationTime(), kDayOne + 24 * kHour);
        QCOMPARE(readAll(mLog), QByteArray("yesterday\n")); // nothing moves before an entry

        sink.log(entry("today"));
        QCOMPARE(readAll(mFolder->filePath("run.log.2024-08-19")), QByteArray("yesterday\n"));
        QVERIFY(readAll(mLog).endsWith("] : today\n"));
        QCOMPARE(sink.rotationTime(), kDayOne + 54 * kHour);
    }

    void freshLogIsAppendedTo()
    {
        writeFile(mLog, "earlier\n", kDayOne);
        FakeClock clock;
        clock.current = kDayOne + 23 * kHour;
        DailyRotatingFileSink sink(mLog, clock);
        sink.log(entry("later"));
        QVERIFY(readAll(mLog).startsWith("earlier\n"));
        QVERIFY(readAll(mLog).endsWith("] : later\n"));
        QCOMPARE(QDir(mFolder->path()).entryList(QDir::Files).size(), 1);
    }

    void rotatesAgainAfterAnotherDay()
    {
        FakeClock clock;
        clock.current = kDayOne;
        DailyRotatingFileSink sink(mLog, clock);
        sink.log(entry("first day"));
        clock.current = kDayOne + 24 * kHour;
        sink.log(entry("second day"));
        QVERIFY(readAll(mFolder->filePath("run.log.2024-08-19")).endsWith("] : first day\n"));
        QVERIFY(readAll(mLog).endsWith("] : second day\n"));
    }

    void existingDatedLogIsReplaced()
    {
        writeFile(mFolder->filePath("run.log.2024-08-19"), "older run\n", kDayOne);
        writeFile(mLog, "yesterday\n", kDayOne);
        FakeClock clock;
        clock.current = kDayOne + 25 * kHour;
        DailyRotatingFileSink sink(mLog, clock);
        sink.log(entry("today"));
        QCOMPARE(readAll(mFolder->filePath("run.log.2024-08-19")), QByteArray("yesterday\n"));
    }

    void keepsTheFifteenNewestDatedLogs()
    {
        // Fifteen dated logs, one of them with a further suffix, plus files that are not dated
        // logs.
        for (int day = 1; day <= 14; ++day)
            writeFile(
                mFolder->filePath(QString("run.log.2024-07-%1").arg(day, 2, 10, QLatin1Char('0'))),
                "x", kDayOne);
        writeFile(mFolder->filePath("run.log.2024-07-15.old"), "x", kDayOne);
        const QStringList unrelated{"run.log.backup", "run.log.2024-7-01", "other.log.2024-07-01",
                                    "run.log.2024-07-01.two.words"};
        for (const QString &name : unrelated)
            writeFile(mFolder->filePath(name), "x", kDayOne);
        writeFile(mLog, "yesterday\n", kDayOne);

        FakeClock clock;
        clock.current = kDayOne + 25 * kHour;
        DailyRotatingFileSink sink(mLog, clock);
        sink.log(entry("today"));

        const QStringList files = QDir(mFolder->path()).entryList(QDir::Files);
        QVERIFY(!files.contains("run.log.2024-07-01")); // the oldest of sixteen goes
        QVERIFY(files.contains("run.log.2024-07-02"));
        QVERIFY(files.contains("run.log.2024-07-15.old"));
        QVERIFY(files.contains("run.log.2024-08-19"));
        for (const QString &name : unrelated)
            QVERIFY2(files.contains(name), qPrintable(name));
        QCOMPARE(files.size(), 1 + 15 + unrelated.size());
    }

    void childProcessesDoNotInheritTheFile()
    {
        FakeClock clock;
        clock.current = kDayOne;
        DailyRotatingFileSink sink(mLog, clock);
        // A file opened the ordinary way is inherited: it shows that the listing would see ours.
        const QString control = mFolder->filePath("inherited.txt");
        const int controlFd
            = ::open(QFile::encodeName(control).constData(), O_WRONLY | O_CREAT, 0644);
        QVERIFY(controlFd >= 0);
        QProcess child;
        child.start("/bin/sh", {"-c", "ls -l /proc/self/fd/"});
        QVERIFY(child.waitForFinished());
        const QByteArray openFiles = child.readAllStandardOutput();
        ::close(controlFd);
        QVERIFY(openFiles.contains(QFile::encodeName(control)));
        QVERIFY(!openFiles.contains(QFile::encodeName(mLog)));
    }

    void unopenableFileLeavesSinkClosed()
    {
        FakeClock clock;
        DailyRotatingFileSink sink(mFolder->filePath("no-such-folder/run.log"), clock);
        QVERIFY(!sink.isOpen());
        sink.log(entry("goes nowhere")); // must not crash
    }

private:
    std::unique_ptr<QTemporaryDir> mFolder;
    QString mLog;
};

QTEST_APPLESS_MAIN(TestDailyRotatingFileSink)
#include "tst_dailyrotatingfilesink.moc"
