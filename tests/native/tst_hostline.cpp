// Cutting standard input into host lines, and reading a line's letter, payload and host identity.
#include "hostlink/hostline.h"
#include "hostlink/linesplitter.h"

#include <QtTest>

// Checks the two layers host input passes through: LineSplitter cuts raw bytes into lines, and
// parseHostLine and parseHostIdentity take a line apart. Each _data method fills a table, and the
// method of the same name fetches one row of it per run. Splitter tests append bytes, may mark the
// input as ended, and then take lines until none is given. The parsing tests start from ready
// text, while the long-line test sends one line through both layers.
Q_DECLARE_METATYPE(LineEnds)

class TestHostLine : public QObject
{
    Q_OBJECT

private slots:
    // Expected lines keep their terminator. In universal mode each line end comes out as a single
    // LF, so "fa\r\nsb\r\n" becomes "fa\n" and "sb\n".
    void lines_data()
    {
        QTest::addColumn<LineEnds>("lineEnds");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("ended");
        QTest::addColumn<QList<QByteArray>>("lines");
        const LineEnds lf = LineEnds::LineFeed;
        const LineEnds universal = LineEnds::Universal;
        QTest::newRow("line feeds")
            << lf << QByteArray("fa\nsb\n") << false << QList<QByteArray>{"fa\n", "sb\n"};
        QTest::newRow("CR kept before LF")
            << lf << QByteArray("fa\r\n") << false << QList<QByteArray>{"fa\r\n"};
        QTest::newRow("lone CR is no line end")
            << lf << QByteArray("fa\rsb\n") << false << QList<QByteArray>{"fa\rsb\n"};
        QTest::newRow("partial line waits")
            << lf << QByteArray("fa\nsb") << false << QList<QByteArray>{"fa\n"};
        QTest::newRow("final line without terminator")
            << lf << QByteArray("fa\nsb") << true << QList<QByteArray>{"fa\n", "sb"};
        QTest::newRow("CR LF as one end") << universal << QByteArray("fa\r\nsb\r\n") << false
                                          << QList<QByteArray>{"fa\n", "sb\n"};
        QTest::newRow("lone CR ends a line")
            << universal << QByteArray("fa\rsb\n") << false << QList<QByteArray>{"fa\n", "sb\n"};
        // Here the line has to wait, because the next byte may be an LF that belongs to the same
        // line end. Only more input or the end of input settles it.
        QTest::newRow("CR at the end may precede LF")
            << universal << QByteArray("fa\r") << false << QList<QByteArray>{};
        QTest::newRow("CR at the end of input")
            << universal << QByteArray("fa\r") << true << QList<QByteArray>{"fa\n"};
        // CR LF counts once and the second LF once more, so three bytes make two empty lines.
        QTest::newRow("empty lines")
            << universal << QByteArray("\r\n\n") << false << QList<QByteArray>{"\n", "\n"};
    }

    void lines()
    {
        QFETCH(LineEnds, lineEnds);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, ended);
        QFETCH(QList<QByteArray>, lines);
        LineSplitter splitter(lineEnds);
        // Byte by byte, as a pipe may deliver them.
        for (const char byte : bytes)
            splitter.append(QByteArray(1, byte));
        if (ended)
            splitter.markEnded();
        QList<QByteArray> taken;
        // An empty line arrives as "\n" and is still a value, so only the lack of a complete line
        // stops the loop.
        while (auto line = splitter.takeLine())
            taken << *line;
        QCOMPARE(taken, lines);
    }

    // The LF that opens the second read joins the CR held back from the first. Taken as a line end
    // of its own, it would put an empty line between "fa" and "sb".
    void lineCrLfSplitAcrossReads()
    {
        LineSplitter splitter(LineEnds::Universal);
        splitter.append("fa\r");
        QVERIFY(!splitter.takeLine());
        splitter.append("\nsb\n");
        QCOMPARE(*splitter.takeLine(), QByteArray("fa\n"));
        QCOMPARE(*splitter.takeLine(), QByteArray("sb\n"));
    }

    // The payload is 5 * 1024 * 1024 = 5242880 characters: the letter in front and the LF behind
    // it are cut off, and nothing else may be.
    void longLine()
    {
        LineSplitter splitter(LineEnds::LineFeed);
        const QByteArray path(5 * 1024 * 1024, 'p');
        splitter.append("f" + path + "\n");
        QCOMPARE(parseHostLine(QString::fromUtf8(*splitter.takeLine())).payload.size(),
                 path.size());
    }

    // The first character is the letter and the last is dropped whatever it is, which is why
    // "f/a/b.blend" without its LF yields "/a/b.blen".
    void letterAndPayload_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("payload");
        QTest::newRow("path") << "f/a/b.blend\n"
                              << "f"
                              << "/a/b.blend";
        QTest::newRow("no terminator loses the last character") << "f/a/b.blend"
                                                                << "f"
                                                                << "/a/b.blen";
        QTest::newRow("CR stays in the payload") << "f/a/b.blend\r\n"
                                                 << "f"
                                                 << "/a/b.blend\r";
        QTest::newRow("letter alone") << "l\n"
                                      << "l"
                                      << "";
        QTest::newRow("letter without terminator") << "l"
                                                   << "l"
                                                   << "";
        QTest::newRow("end of input") << ""
                                      << ""
                                      << "";
    }

    void letterAndPayload()
    {
        QFETCH(QString, line);
        QFETCH(QString, letter);
        QFETCH(QString, payload);
        const HostLine parsed = parseHostLine(line);
        // A null QChar would turn into a string of one character, not an empty one, so it is
        // mapped by hand.
        QCOMPARE(parsed.letter.isNull() ? QString() : QString(parsed.letter), letter);
        QCOMPARE(parsed.payload, payload);
    }

    // The id ends at the first comma, and later commas belong to the path. In the refused rows pid
    // and path are fillers that are not compared.
    void hostIdentity_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("pid");
        QTest::addColumn<QString>("path");
        QTest::newRow("id and path") << "1234,C:/a.blend" << true << 1234LL << "C:/a.blend";
        QTest::newRow("comma in the path")
            << "1234,C:/a,b.blend" << true << 1234LL << "C:/a,b.blend";
        QTest::newRow("empty path") << "77," << true << 77LL << "";
        QTest::newRow("unknown host") << "0,x" << true << 0LL << "x";
        QTest::newRow("no comma") << "1234" << false << 0LL << "";
        QTest::newRow("not a number") << "abc,C:/a.blend" << false << 0LL << "";
        QTest::newRow("negative") << "-1,C:/a.blend" << false << 0LL << "";
        QTest::newRow("blank before the id") << " 12,C:/a.blend" << false << 0LL << "";
        // Twenty nines exceed what 64 bits can hold, so the id is refused instead of being cut to
        // fit.
        QTest::newRow("too large") << "99999999999999999999,x" << false << 0LL << "";
    }

    void hostIdentity()
    {
        QFETCH(QString, payload);
        QFETCH(bool, valid);
        QFETCH(qint64, pid);
        QFETCH(QString, path);
        const auto identity = parseHostIdentity(payload);
        QCOMPARE(identity.has_value(), valid);
        if (valid) {
            QCOMPARE(identity->pid, pid);
            QCOMPARE(identity->path, path);
        }
    }
};

QTEST_APPLESS_MAIN(TestHostLine)
#include "tst_hostline.moc"
