// The osascript command that brings a process to the front on macOS: the program, -e, and the
// two-line script with the process id, as separate arguments for a direct start (no shell).
#include "platform/bringtofrontcommand.h"

#include <QtTest>

Q_DECLARE_METATYPE(std::vector<std::string>)

class BringToFrontCommandTest : public QObject
{
    Q_OBJECT

private slots:
    void namesTheProcessInTheScript_data();
    void namesTheProcessInTheScript();
};

void BringToFrontCommandTest::namesTheProcessInTheScript_data()
{
    QTest::addColumn<ProcessId>("pid");
    QTest::addColumn<std::vector<std::string>>("expected");

    const auto command = [](const std::string &pidText) {
        return std::vector<std::string>{
            "/usr/bin/osascript", "-e",
            "set processID to " + pidText
                + " \ntell application \"System Events\" to set frontmost of every process whose "
                  "unix id is processID to true"};
    };
    QTest::newRow("small id") << ProcessId{1} << command("1");
    QTest::newRow("typical id") << ProcessId{4321} << command("4321");
    QTest::newRow("largest 32-bit id") << ProcessId{2147483647} << command("2147483647");
}

void BringToFrontCommandTest::namesTheProcessInTheScript()
{
    QFETCH(ProcessId, pid);
    QFETCH(std::vector<std::string>, expected);

    QStringList arguments;
    for (const std::string &argument : bringToFrontArguments(pid))
        arguments << QString::fromStdString(argument);
    QStringList expectedArguments;
    for (const std::string &argument : expected)
        expectedArguments << QString::fromStdString(argument);
    QCOMPARE(arguments, expectedArguments);
}

QTEST_GUILESS_MAIN(BringToFrontCommandTest)
#include "tst_bringtofrontcommand.moc"
