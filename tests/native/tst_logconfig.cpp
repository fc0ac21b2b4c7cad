// Reading the log level from logs/config.xml.
#include "log/logconfig.h"

#include <QTemporaryDir>
#include <QtTest>

// Writes small XML documents to a temporary config.xml and compares what readLogLevel returns for
// each. The rows expect INFO only where the first log_level element, at whatever depth, holds
// exactly that text; the others expect NOTSET, as does missingFile() for a path with no file.
class TestLogConfig : public QObject
{
    Q_OBJECT

private slots:
    void level_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<QString>("expected");
        QTest::newRow("INFO") << QByteArray("<c><log_level>INFO</log_level></c>") << "INFO";
        QTest::newRow("NOTSET") << QByteArray("<c><log_level>NOTSET</log_level></c>") << "NOTSET";
        QTest::newRow("another level")
            << QByteArray("<c><log_level>DEBUG</log_level></c>") << "NOTSET";
        QTest::newRow("lower case") << QByteArray("<c><log_level>info</log_level></c>") << "NOTSET";
        QTest::newRow("blanks around")
            << QByteArray("<c><log_level> INFO </log_level></c>") << "NOTSET";
        QTest::newRow("nested anywhere") << QByteArray(
            "<?xml version=\"1.0\"?><a><b x=\"1\"><c><log_level>INFO</log_level></c></b></a>")
                                         << "INFO";
        // Needs the swapped row after it: a reader that looked for INFO anywhere would pass this
        // one, but fail there.
        QTest::newRow("first of two counts")
            << QByteArray("<a><log_level>INFO</log_level><log_level>NOTSET</log_level></a>")
            << "INFO";
        QTest::newRow("first of two counts, either way")
            << QByteArray("<a><log_level>NOTSET</log_level><log_level>INFO</log_level></a>")
            << "NOTSET";
        QTest::newRow("root element itself") << QByteArray("<log_level>INFO</log_level>") << "INFO";
        QTest::newRow("empty element") << QByteArray("<a><log_level/></a>") << "NOTSET";
        QTest::newRow("no element") << QByteArray("<a><level>INFO</level></a>") << "NOTSET";
        // The INFO element is complete before the missing end tag, so a reader that stopped at its
        // first match would return INFO; the row demands NOTSET for the whole document.
        QTest::newRow("not well-formed")
            << QByteArray("<a><log_level>INFO</log_level>") << "NOTSET";
        QTest::newRow("not XML") << QByteArray("log_level=INFO") << "NOTSET";
    }

    void level()
    {
        QFETCH(QByteArray, document);
        QFETCH(QString, expected);
        QTemporaryDir folder;
        QFile file(folder.filePath("config.xml"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(document);
        // Flushes the buffered bytes, as readLogLevel gets only the path and opens the file for
        // itself.
        file.close();
        QCOMPARE(readLogLevel(file.fileName()), expected);
    }

    void missingFile()
    {
        QTemporaryDir folder;
        QCOMPARE(readLogLevel(folder.filePath("config.xml")), QStringLiteral("NOTSET"));
    }
};

// No application object is created, since nothing here needs an event loop.
QTEST_APPLESS_MAIN(TestLogConfig)
#include "tst_logconfig.moc"
