// The program log's entry text on a fixed time: 12-hour clock with AM/PM, no milliseconds.
#include "log/logentryformat.h"

#include <QtTest>

class TestLogEntryFormat : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qputenv("TZ", "UTC");
        tzset();
    }

    void entryText_data()
    {
        QTest::addColumn<qint64>("time");
        QTest::addColumn<QString>("expected");
        // 2024-08-20 is a Tuesday; the times cover both ends of the 12-hour clock.
        QTest::newRow("midnight is 12 AM")
            << 1724112000LL << "08/20/2024 12:00:00 AM [main.cpp:42] : hello";
        QTest::newRow("morning") << 1724140805LL << "08/20/2024 08:00:05 AM [main.cpp:42] : hello";
        QTest::newRow("noon is 12 PM")
            << 1724155200LL << "08/20/2024 12:00:00 PM [main.cpp:42] : hello";
        QTest::newRow("one in the afternoon")
            << 1724158859LL << "08/20/2024 01:00:59 PM [main.cpp:42] : hello";
        QTest::newRow("last second of the day")
            << 1724198399LL << "08/20/2024 11:59:59 PM [main.cpp:42] : hello";
    }

    void entryText()
    {
        QFETCH(qint64, time);
        QFETCH(QString, expected);
        const LogRecord record{LogLevel::Info, static_cast<std::time_t>(time), "main.cpp", 42,
                               "hello"};
        QCOMPARE(QString::fromStdString(formatLogEntry(record)), expected);
    }

    void messageWrittenAsGiven()
    {
        // A host line quoted in a message keeps its own terminator.
        const LogRecord record{LogLevel::Info, 0, "pswebview.cpp", 7, "Output fC:/a b.blend\r\n"};
        QVERIFY(QString::fromStdString(formatLogEntry(record))
                    .endsWith(" [pswebview.cpp:7] : Output fC:/a b.blend\r\n"));
    }
};

QTEST_APPLESS_MAIN(TestLogEntryFormat)
#include "tst_logentryformat.moc"
