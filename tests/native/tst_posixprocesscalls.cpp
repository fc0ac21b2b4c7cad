// Running a helper program (osascript on macOS) without a shell and away from our standard input
// and output, which carry the host's lines; checked with POSIX programs that Linux has too.
#include "platform/posixprocesscalls.h"

#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

// Lets QtTest keep the argument lists in a data column and hand them back through QFETCH.
Q_DECLARE_METATYPE(std::vector<std::string>)

namespace {

// Puts fresh pipes in place of standard input and output for the life of the object.
class StandardStreamsOnPipes
{
public:
    // The real streams are duplicated before dup2 replaces them, as the destructor needs these
    // copies to put them back.
    StandardStreamsOnPipes()
        : mSavedInput(::dup(STDIN_FILENO))
        , mSavedOutput(::dup(STDOUT_FILENO))
    {
        // Text still buffered from the test run would otherwise be flushed into the pipe later and
        // be taken for the program's output.
        std::fflush(stdout);
        (void)!::pipe(mInput);
        (void)!::pipe(mOutput);
        ::fcntl(mInput[0], F_SETFL, O_NONBLOCK);
        ::fcntl(mOutput[0], F_SETFL, O_NONBLOCK);
        ::dup2(mInput[0], STDIN_FILENO);
        ::dup2(mOutput[1], STDOUT_FILENO);
    }
    // The real streams go back to their places first; only then are the saved copies and the pipe
    // ends closed.
    ~StandardStreamsOnPipes()
    {
        ::dup2(mSavedInput, STDIN_FILENO);
        ::dup2(mSavedOutput, STDOUT_FILENO);
        for (int fd : {mSavedInput, mSavedOutput, mInput[0], mInput[1], mOutput[0], mOutput[1]})
            ::close(fd);
    }

    void writeToInput(const std::string &text)
    {
        (void)!::write(mInput[1], text.data(), text.size());
    }
    std::string readAll(int fd)
    {
        std::string text;
        char buffer[256];
        // The read ends are non-blocking, so an empty pipe gives -1 and ends the loop. A blocking
        // read would wait for ever, because this object holds the write end open itself.
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<std::size_t>(n));
        return text;
    }
    // Reads from the same pipe that standard input was put on, so it finds only what nobody has
    // consumed, and empties it.
    std::string unreadInput() { return readAll(mInput[0]); }
    std::string output() { return readAll(mOutput[0]); }

private:
    int mSavedInput;
    int mSavedOutput;
    // In both pairs, index 0 is the read end and index 1 the write end.
    int mInput[2];
    int mOutput[2];
};

} // namespace

class PosixProcessCallsTest : public QObject
{
    Q_OBJECT

private slots:
    void reportsHowTheProgramEnded_data();
    void reportsHowTheProgramEnded();
    void programNeitherReadsNorWritesOurStreams();
};

void PosixProcessCallsTest::reportsHowTheProgramEnded_data()
{
    QTest::addColumn<std::vector<std::string>>("arguments");
    QTest::addColumn<int>("status");

    // The sleep makes the program outlast its start, so the status 3 can only come from waiting
    // for its end.
    QTest::newRow("ends after a while with a status")
        << std::vector<std::string>{"/bin/sh", "-c", "sleep 0.05; exit 3"} << 3;
    // The word after the script becomes $0 and the last argument $1. Another shell in between
    // would split that argument at its quotes and semicolon, and the comparison would end with a
    // status other than 0.
    QTest::newRow("arguments passed as they are, no shell between")
        << std::vector<std::string>{"/bin/sh", "-c", "[ \"$1\" = \"a 'b' \\\"c\\\"; d\" ]", "sh",
                                    "a 'b' \"c\"; d"}
        << 0;
    QTest::newRow("killed by a signal")
        << std::vector<std::string>{"/bin/sh", "-c", "kill -9 $$"} << -1;
    QTest::newRow("program missing") << std::vector<std::string>{"/nonexistent/osascript"} << -1;
    QTest::newRow("no program") << std::vector<std::string>{} << -1;
}

void PosixProcessCallsTest::reportsHowTheProgramEnded()
{
    QFETCH(std::vector<std::string>, arguments);
    QFETCH(int, status);

    QCOMPARE(runWithoutStandardStreams(arguments), status);
}

void PosixProcessCallsTest::programNeitherReadsNorWritesOurStreams()
{
    // Declared outside the block so that they outlast the swapped streams: a comparison that
    // failed inside it would print its message into the pipe.
    std::string unreadInput, output;
    int status = 0;
    {
        StandardStreamsOnPipes streams;
        streams.writeToInput("l\n");
        // With nothing to read, line stays empty and the last test gives status 0. Had the program
        // inherited our input, line would be "l", the status 1 and the pipe drained; the echo
        // would show up in our output if that were inherited.
        status = runWithoutStandardStreams(
            {"/bin/sh", "-c", "read line; echo \"read:$line\"; [ -z \"$line\" ]"});
        unreadInput = streams.unreadInput();
        output = streams.output();
    }
    QCOMPARE(status, 0);
    QCOMPARE(QString::fromStdString(unreadInput), QStringLiteral("l\n"));
    QCOMPARE(QString::fromStdString(output), QString());
}

QTEST_GUILESS_MAIN(PosixProcessCallsTest)
#include "tst_posixprocesscalls.moc"
