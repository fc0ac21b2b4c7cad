// The Linux platform calls against real processes: a process tree found at every depth and killed,
// zombies counted as gone, the end of a process seen as it happens, and standard-input readiness on
// a pipe put in place of fd 0.
#include "platform/linuxplatform.h"

#include <QtTest>

#include <algorithm>
#include <csignal>
#include <map>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A shell that starts a sleep and, while depth is left, a shell like itself; every process prints
// "<its pid> <its parent's pid>" for the test to know the tree without asking the code under test.
const char *const kTreeScript
    = R"(d=$1; sleep 30 & echo "$! $$"; )"
      R"(if [ "$d" -gt 0 ]; then sh -c "$0" "$0" $((d-1)) & echo "$! $$"; fi; wait)";

struct SpawnedTree
{
    pid_t root = 0;
    std::map<ProcessId, ProcessId> parentOf; // every descendant of root
};

SpawnedTree spawnTree(int depth)
{
    int output[2];
    if (::pipe(output) != 0)
        return {};
    SpawnedTree tree;
    tree.root = ::fork();
    if (tree.root == 0) {
        ::dup2(output[1], STDOUT_FILENO);
        ::close(output[0]);
        ::close(output[1]);
        ::execl("/bin/sh", "sh", "-c", kTreeScript, kTreeScript, std::to_string(depth).c_str(),
                static_cast<char *>(nullptr));
        ::_exit(127);
    }
    ::close(output[1]);
    FILE *lines = ::fdopen(output[0], "r");
    const int expectedProcesses
        = 2 * depth + 1; // a sleep at every level, a shell at all but the last
    long long pid = 0, parent = 0;
    while (int(tree.parentOf.size()) < expectedProcesses
           && std::fscanf(lines, "%lld %lld", &pid, &parent) == 2)
        tree.parentOf[pid] = parent;
    std::fclose(lines);
    return tree;
}

// Kills whatever a failed test left running and reaps the root shell.
struct TreeCleanup
{
    const SpawnedTree &tree;
    ~TreeCleanup()
    {
        for (const auto &process : tree.parentOf)
            ::kill(static_cast<pid_t>(process.first), SIGKILL);
        if (tree.root > 0) {
            ::kill(tree.root, SIGKILL);
            ::waitpid(tree.root, nullptr, 0);
        }
    }
};

// Puts a descriptor in place of standard input for the life of the object.
class StandardInputReplacement
{
public:
    explicit StandardInputReplacement(int replacement)
        : mSaved(::dup(STDIN_FILENO))
    {
        if (replacement < 0)
            ::close(STDIN_FILENO);
        else
            ::dup2(replacement, STDIN_FILENO);
    }
    ~StandardInputReplacement()
    {
        ::dup2(mSaved, STDIN_FILENO);
        ::close(mSaved);
    }

private:
    int mSaved;
};

enum class ChildKind { Live, Zombie, Reaped };

pid_t startChild(ChildKind kind)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (kind == ChildKind::Live)
            ::pause();
        ::_exit(0);
    }
    if (kind == ChildKind::Zombie) {
        // Waits for the end without reaping: the child stays a zombie.
        siginfo_t info;
        ::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT);
    } else if (kind == ChildKind::Reaped) {
        ::waitpid(child, nullptr, 0);
    }
    return child;
}

enum class ExitCase { EndsDuringWait, KeepsRunning, Zombie, Reaped };

enum class StdinSetup { EmptyPipe, DataWaiting, EndOfInput, DataDuringWait, NotOpen };

} // namespace

Q_DECLARE_METATYPE(ChildKind)
Q_DECLARE_METATYPE(StdinSetup)
Q_DECLARE_METATYPE(ExitCase)

class LinuxPlatformTest : public QObject
{
    Q_OBJECT

private slots:
    void buildPicksTheProcImplementation();
    void listsProcessTreeAtEveryDepthParentsFirst();
    void killingTheTreeLeavesNoneOfIt();
    void processExistsOnlyForLiveProcesses_data();
    void processExistsOnlyForLiveProcesses();
    void ownAndOutOfRangeIdsAreHandled();
    void killNeverSignalsAProcessGroup();
    void exitWatch_data();
    void exitWatch();
    void exitWatchNeedsASingleProcessId();
    void stdinReadiness_data();
    void stdinReadiness();

private:
    LinuxPlatform mPlatform;
};

void LinuxPlatformTest::buildPicksTheProcImplementation()
{
    const std::unique_ptr<Platform> platform = createPlatform();
    QVERIFY(dynamic_cast<LinuxPlatform *>(platform.get()) != nullptr);
    QCOMPARE(platform->currentProcessId(), ProcessId{::getpid()});
}

void LinuxPlatformTest::listsProcessTreeAtEveryDepthParentsFirst()
{
    const SpawnedTree tree = spawnTree(2);
    const TreeCleanup cleanup{tree};
    QCOMPARE(int(tree.parentOf.size()), 5);

    const std::vector<ProcessId> found = mPlatform.descendants(tree.root);

    QList<ProcessId> foundSorted(found.begin(), found.end());
    std::sort(foundSorted.begin(), foundSorted.end());
    QList<ProcessId> expected;
    for (const auto &process : tree.parentOf)
        expected << process.first;
    QCOMPARE(foundSorted, expected);
    for (std::size_t i = 0; i < found.size(); ++i) {
        const ProcessId parent = tree.parentOf.at(found[i]);
        QVERIFY(parent == tree.root
                || std::find(found.begin(), found.begin() + long(i), parent)
                       != found.begin() + long(i));
    }
}

void LinuxPlatformTest::killingTheTreeLeavesNoneOfIt()
{
    const SpawnedTree tree = spawnTree(2);
    const TreeCleanup cleanup{tree};
    QCOMPARE(int(tree.parentOf.size()), 5);

    // A shell may end by itself once its children are gone; that one cannot be killed any more.
    for (const ProcessId pid : mPlatform.descendants(tree.root))
        QVERIFY(mPlatform.killProcess(pid) || !mPlatform.processExists(pid));
    QVERIFY(mPlatform.killProcess(tree.root) || !mPlatform.processExists(tree.root));

    for (const auto &process : tree.parentOf)
        QTRY_VERIFY(!mPlatform.processExists(process.first));
    // The root stays our unreaped child: a zombie, which is gone and cannot be killed again.
    QTRY_VERIFY(!mPlatform.processExists(tree.root));
    QVERIFY(!mPlatform.killProcess(tree.root));
    QVERIFY(mPlatform.descendants(tree.root).empty());
}

void LinuxPlatformTest::processExistsOnlyForLiveProcesses_data()
{
    QTest::addColumn<ChildKind>("kind");
    QTest::addColumn<bool>("exists");

    QTest::newRow("running child") << ChildKind::Live << true;
    QTest::newRow("ended child not yet reaped (zombie)") << ChildKind::Zombie << false;
    QTest::newRow("ended and reaped child") << ChildKind::Reaped << false;
}

void LinuxPlatformTest::processExistsOnlyForLiveProcesses()
{
    QFETCH(ChildKind, kind);
    QFETCH(bool, exists);

    const pid_t child = startChild(kind);
    const bool found = mPlatform.processExists(child);
    if (kind != ChildKind::Reaped) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    QCOMPARE(found, exists);
}

void LinuxPlatformTest::ownAndOutOfRangeIdsAreHandled()
{
    const ProcessId own = ::getpid();
    QVERIFY(mPlatform.processExists(own));
    QVERIFY(!mPlatform.processExists(0));
    QVERIFY(!mPlatform.processExists(-own));
    // An id that would wrap to our own when cut to pid_t names no process.
    QVERIFY(!mPlatform.processExists(own + (ProcessId{1} << 32)));
    QVERIFY(mPlatform.firstTopLevelWindowTitle(own).empty());
}

void LinuxPlatformTest::killNeverSignalsAProcessGroup()
{
    // kill(0) would hit the caller's whole group; try it in a child that has a group of its own.
    const pid_t child = ::fork();
    if (child == 0) {
        ::setpgid(0, 0);
        ::_exit(LinuxPlatform().killProcess(0) ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    QVERIFY2(WIFEXITED(status), "the child was killed by its own call");
    QCOMPARE(WEXITSTATUS(status), 0);
}

void LinuxPlatformTest::exitWatch_data()
{
    QTest::addColumn<ExitCase>("exitCase");
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<bool>("ended");

    QTest::newRow("killed during the wait") << ExitCase::EndsDuringWait << 30000 << true;
    QTest::newRow("still running at the timeout") << ExitCase::KeepsRunning << 20 << false;
    QTest::newRow("ended, not yet reaped (zombie)") << ExitCase::Zombie << 0 << true;
    QTest::newRow("ended and reaped before the watch") << ExitCase::Reaped << 0 << true;
}

void LinuxPlatformTest::exitWatch()
{
    QFETCH(ExitCase, exitCase);
    QFETCH(int, timeoutMs);
    QFETCH(bool, ended);

    const pid_t child = startChild(exitCase == ExitCase::Zombie   ? ChildKind::Zombie
                                   : exitCase == ExitCase::Reaped ? ChildKind::Reaped
                                                                  : ChildKind::Live);
    const std::unique_ptr<ProcessExitWatch> watch = mPlatform.watchProcessExit(child);
    QVERIFY(watch);
    std::thread killer;
    if (exitCase == ExitCase::EndsDuringWait) {
        killer = std::thread([child] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            ::kill(child, SIGKILL);
        });
    }

    QElapsedTimer clock;
    clock.start();
    const bool found = watch->waitForExit(std::chrono::milliseconds(timeoutMs));
    const qint64 waited = clock.elapsed();

    if (killer.joinable())
        killer.join();
    if (exitCase == ExitCase::KeepsRunning)
        ::kill(child, SIGKILL);
    // The watch does not reap: the parent still collects its child.
    if (exitCase != ExitCase::Reaped)
        QCOMPARE(::waitpid(child, nullptr, 0), child);
    QCOMPARE(found, ended);
    // Seen as it happens, not at the end of the wait.
    if (exitCase == ExitCase::EndsDuringWait)
        QVERIFY2(waited < 5000, qPrintable(QString::number(waited)));
    // Once seen, the end stays reported.
    if (ended)
        QVERIFY(watch->waitForExit(std::chrono::milliseconds(0)));
}

void LinuxPlatformTest::exitWatchNeedsASingleProcessId()
{
    QVERIFY(!mPlatform.watchProcessExit(0));
    QVERIFY(!mPlatform.watchProcessExit(-::getpid()));
    QVERIFY(!mPlatform.watchProcessExit(::getpid() + (ProcessId{1} << 32)));
}

void LinuxPlatformTest::stdinReadiness_data()
{
    QTest::addColumn<StdinSetup>("setup");
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<bool>("ready");

    QTest::newRow("open pipe without data") << StdinSetup::EmptyPipe << 20 << false;
    QTest::newRow("a line waiting") << StdinSetup::DataWaiting << 0 << true;
    QTest::newRow("writer closed: end of input") << StdinSetup::EndOfInput << 0 << true;
    QTest::newRow("a line arriving during the wait") << StdinSetup::DataDuringWait << 30000 << true;
    QTest::newRow("standard input not open") << StdinSetup::NotOpen << 0 << true;
}

void LinuxPlatformTest::stdinReadiness()
{
    QFETCH(StdinSetup, setup);
    QFETCH(int, timeoutMs);
    QFETCH(bool, ready);

    int pipeEnds[2];
    QVERIFY(::pipe(pipeEnds) == 0);
    if (setup == StdinSetup::DataWaiting)
        QVERIFY(::write(pipeEnds[1], "f/a.blend\n", 10) == 10);
    if (setup == StdinSetup::EndOfInput)
        ::close(pipeEnds[1]);
    std::thread lateWriter;
    if (setup == StdinSetup::DataDuringWait) {
        lateWriter = std::thread([writeEnd = pipeEnds[1]] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            (void)!::write(writeEnd, "s/a.blend\n", 10);
        });
    }

    bool found = false;
    {
        const StandardInputReplacement input(setup == StdinSetup::NotOpen ? -1 : pipeEnds[0]);
        found = mPlatform.stdinReady(std::chrono::milliseconds(timeoutMs));
    }

    if (lateWriter.joinable())
        lateWriter.join();
    ::close(pipeEnds[0]);
    if (setup != StdinSetup::EndOfInput)
        ::close(pipeEnds[1]);
    QCOMPARE(found, ready);
}

QTEST_GUILESS_MAIN(LinuxPlatformTest)
#include "tst_linuxplatform.moc"
