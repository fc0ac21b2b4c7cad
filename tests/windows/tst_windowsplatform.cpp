// The Windows platform calls against real Win32 behaviour (run under Wine on our Linux machines):
// whether a process exists, the watch on its end, the process tree and killing it (also the way
// the panel ends itself with its descendants), the first top-level window's title, standard-input
// readiness and bringing a process to the front. The processes they look at are copies of this
// program started in a role (childroles.h). Not covered: a process that the caller may not open,
// which processExists counts as existing, since Wine lets any process open any other.
#include "platform/windowsplatform.h"

#include "childprocess.h"
#include "childroles.h"
#include "testrun.h"

#include <shellapi.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

const DWORD kWaitMs = 10000;
const WindowsPlatform platform{};

ProcessId ownId()
{
    return ::GetCurrentProcessId();
}

// An id past the DWORD range that would name this process if it were cut to 32 bits.
ProcessId ownIdBeyondDwordRange()
{
    return ownId() + (ProcessId{1} << 32);
}

bool contains(const std::vector<ProcessId> &list, ProcessId pid)
{
    return std::find(list.begin(), list.end(), pid) != list.end();
}

std::ptrdiff_t placeOf(const std::vector<ProcessId> &list, ProcessId pid)
{
    return std::find(list.begin(), list.end(), pid) - list.begin();
}

DWORD idFromLine(const std::string &line)
{
    REQUIRE(!line.empty() && line.find_first_not_of("0123456789") == std::string::npos,
            "the child wrote no process id: '" + line + "'");
    return static_cast<DWORD>(std::stoul(line));
}

// A process the test did not start itself but must not leave behind.
class KilledAtEnd
{
public:
    explicit KilledAtEnd(DWORD pid)
        : mProcess(::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid))
    {
        REQUIRE(mProcess != nullptr, "cannot open process " + std::to_string(pid));
    }
    ~KilledAtEnd()
    {
        ::TerminateProcess(mProcess, 1);
        ::CloseHandle(mProcess);
    }
    KilledAtEnd(const KilledAtEnd &) = delete;
    KilledAtEnd &operator=(const KilledAtEnd &) = delete;

private:
    HANDLE mProcess;
};

// A child that has ended and whose handles are all closed, so that its id names no process.
DWORD freedProcessId()
{
    ChildProcess ended(L"exit 0");
    REQUIRE(ended.waitForExit(kWaitMs), "the child did not end");
    const DWORD id = ended.pid();
    ended.release();
    REQUIRE(waitUntilIdIsFree(id, kWaitMs), "the ended child's id stays taken");
    return id;
}

void buildPicksTheWin32Implementation(TestRun &run)
{
    const std::unique_ptr<Platform> built = createPlatform();
    EXPECT(run, dynamic_cast<WindowsPlatform *>(built.get()) != nullptr,
           "createPlatform gives the Windows calls");
    EXPECT(run, built->currentProcessId() == ownId(), "currentProcessId is this process's id");
}

void processExistsOnlyForRunningProcesses(TestRun &run)
{
    ChildProcess running(L"sleep");
    ChildProcess exitedWithZero(L"exit 0");
    ChildProcess exitedWithStillActiveCode(L"exit 259");
    REQUIRE(exitedWithZero.waitForExit(kWaitMs), "the child exiting with 0 did not end");
    REQUIRE(exitedWithStillActiveCode.waitForExit(kWaitMs),
            "the child exiting with 259 did not end");
    REQUIRE(exitedWithStillActiveCode.exitCode() == STILL_ACTIVE,
            "the ended child's exit code reads as STILL_ACTIVE");
    const DWORD freed = freedProcessId();

    const struct
    {
        const char *name;
        ProcessId pid;
        bool exists;
    } cases[] = {
        {"this process", ownId(), true},
        {"a running child", running.pid(), true},
        {"a child that exited with 0 (the test still holds its handle)", exitedWithZero.pid(),
         false},
        {"a child that exited with 259, the code that also means still active",
         exitedWithStillActiveCode.pid(), false},
        {"an ended child whose id names no process any more", freed, false},
        {"id 0, never a host", 0, false},
        {"a negative id", -ownId(), false},
        {"an id that names this process only when cut to 32 bits", ownIdBeyondDwordRange(), false},
    };
    for (const auto &c : cases)
        EXPECT(run, platform.processExists(c.pid) == c.exists,
               std::string(c.name) + (c.exists ? ": should exist" : ": should not exist"));
}

void killProcessEndsARunningProcess(TestRun &run)
{
    ChildProcess running(L"sleep");
    EXPECT(run, platform.killProcess(running.pid()), "killing a running child succeeds");
    EXPECT(run, running.waitForExit(kWaitMs), "the killed child has ended");
    EXPECT(run, !platform.processExists(running.pid()), "the killed child no longer exists");

    ChildProcess ended(L"exit 0");
    REQUIRE(ended.waitForExit(kWaitMs), "the child did not end");
    const struct
    {
        const char *name;
        ProcessId pid;
        bool killed;
    } cases[] = {
        // Windows refuses to terminate a process that has already ended (access denied), so
        // killProcess answers false; Wine's TerminateProcess reports success for it.
        {"a child that has already ended", ended.pid(), runningUnderWine()},
        {"an id that names no process", freedProcessId(), false},
        {"id 0", 0, false},
        {"an id that names this process only when cut to 32 bits", ownIdBeyondDwordRange(), false},
    };
    for (const auto &c : cases)
        EXPECT(run, platform.killProcess(c.pid) == c.killed,
               std::string(c.name) + (c.killed ? ": kill should succeed" : ": kill should fail"));
}

enum class Watched { KeepsRunning, KilledDuringWait, Ended, EndedWithStillActiveCode, Gone };

DWORD WINAPI killAfterAMoment(void *process)
{
    ::Sleep(50);
    ::TerminateProcess(static_cast<HANDLE>(process), 1);
    return 0;
}

void exitWatchSeesTheEnd(TestRun &run)
{
    const struct
    {
        const char *name;
        Watched watched;
        int timeoutMs;
        bool ended;
    } cases[] = {
        {"a child that keeps running", Watched::KeepsRunning, 50, false},
        {"a child killed during the wait", Watched::KilledDuringWait, 30000, true},
        {"a child that has already ended", Watched::Ended, 0, true},
        {"a child that ended with 259, the code that also means still active",
         Watched::EndedWithStillActiveCode, 0, true},
        {"an id whose process has ended and gone", Watched::Gone, 0, true},
    };
    for (const auto &c : cases) {
        const std::wstring role = c.watched == Watched::EndedWithStillActiveCode ? L"exit 259"
                                  : c.watched == Watched::Ended                  ? L"exit 0"
                                                                                 : L"sleep";
        ChildProcess child(role);
        if (c.watched == Watched::Ended || c.watched == Watched::EndedWithStillActiveCode)
            REQUIRE(child.waitForExit(kWaitMs), std::string(c.name) + ": the child did not end");
        const DWORD pid = c.watched == Watched::Gone ? freedProcessId() : child.pid();

        const std::unique_ptr<ProcessExitWatch> watch = platform.watchProcessExit(pid);
        EXPECT(run, watch != nullptr, std::string(c.name) + ": no watch");
        if (!watch)
            continue;
        HANDLE killer = nullptr;
        if (c.watched == Watched::KilledDuringWait)
            killer = ::CreateThread(nullptr, 0, killAfterAMoment, child.handle(), 0, nullptr);
        const bool ended = watch->waitForExit(std::chrono::milliseconds(c.timeoutMs));
        if (killer) {
            ::WaitForSingleObject(killer, INFINITE);
            ::CloseHandle(killer);
        }
        EXPECT(run, ended == c.ended,
               std::string(c.name) + (c.ended ? ": should be seen ended" : ": should run on"));
        if (c.ended)
            EXPECT(run, watch->waitForExit(std::chrono::milliseconds(0)),
                   std::string(c.name) + ": the end stays reported");
    }
    for (const ProcessId pid : {ProcessId{0}, -ownId(), ownIdBeyondDwordRange()})
        EXPECT(run, platform.watchProcessExit(pid) == nullptr,
               "no watch for id " + std::to_string(pid));
}

// The watch holds the process handle: while it lives, the ended process's id cannot be handed to
// another process, and it lets go of the id when it goes.
void exitWatchHoldsTheIdUntilItGoes(TestRun &run)
{
    ChildProcess child(L"exit 0");
    std::unique_ptr<ProcessExitWatch> watch = platform.watchProcessExit(child.pid());
    REQUIRE(watch != nullptr, "no watch");
    REQUIRE(child.waitForExit(kWaitMs), "the child did not end");
    const DWORD id = child.pid();
    child.release();

    // Longer than Wine keeps an ended process's id after its last handle (see waitUntilIdIsFree).
    EXPECT(run, !waitUntilIdIsFree(id, 2000), "the id stays taken while the watch lives");
    EXPECT(run, watch->waitForExit(std::chrono::milliseconds(0)), "the watch reports the end");
    watch.reset();
    EXPECT(run, waitUntilIdIsFree(id, kWaitMs), "the id is free once the watch is gone");
}

void descendantsListChildAndGrandchildParentsFirst(TestRun &run)
{
    ChildProcess child(L"parent");
    const DWORD grandchild = idFromLine(child.readLine());
    const KilledAtEnd grandchildCleanup(grandchild);

    const std::vector<ProcessId> underChild = platform.descendants(child.pid());
    EXPECT(run, underChild == std::vector<ProcessId>{grandchild},
           "the child's only descendant is the grandchild");

    const std::vector<ProcessId> underTest = platform.descendants(ownId());
    EXPECT(run, contains(underTest, child.pid()), "the test's descendants hold the child");
    EXPECT(run, contains(underTest, grandchild), "the test's descendants hold the grandchild");
    EXPECT(run, placeOf(underTest, child.pid()) < placeOf(underTest, grandchild),
           "the child is listed before the grandchild");
}

// The child ends itself the way the panel does when its host has gone: it kills its descendants
// (here its own child) and then itself.
void endingItselfLeavesNoneOfTheTree(TestRun &run)
{
    ChildProcess child(L"end-tree");
    const DWORD grandchild = idFromLine(child.readLine());
    // The grandchild may be gone already; if not, its handle shows when it goes.
    const HANDLE grandchildHandle
        = ::OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, grandchild);
    const bool grandchildEnded
        = grandchildHandle ? ::WaitForSingleObject(grandchildHandle, kWaitMs) == WAIT_OBJECT_0
                           : ::GetLastError() == ERROR_INVALID_PARAMETER;
    if (grandchildHandle) {
        ::TerminateProcess(grandchildHandle, 1);
        ::CloseHandle(grandchildHandle);
    }

    EXPECT(run, grandchildEnded, "the grandchild has ended");
    EXPECT(run, child.waitForExit(kWaitMs), "the child has ended");
    EXPECT(run, child.exitCode() == 1, "the child ended by its own kill, not by returning");
    EXPECT(run, !platform.processExists(child.pid()), "the child no longer exists");
    EXPECT(run, !platform.processExists(grandchild), "the grandchild no longer exists");
    const std::vector<ProcessId> underTest = platform.descendants(ownId());
    EXPECT(run, !contains(underTest, child.pid()) && !contains(underTest, grandchild),
           "neither is listed under the test any more");
}

DWORD WINAPI endAtOnce(void *)
{
    return 0;
}

// Starts a thread that ends at once and answers the id it had.
DWORD idOfShortLivedThread()
{
    DWORD id = 0;
    const HANDLE thread = ::CreateThread(nullptr, 64 * 1024, endAtOnce, nullptr,
                                         STACK_SIZE_PARAM_IS_A_RESERVATION, &id);
    REQUIRE(thread != nullptr, "cannot start a thread");
    ::WaitForSingleObject(thread, INFINITE);
    ::CloseHandle(thread);
    return id;
}

const int kThreadLimit = 20000;

// Steering which id a new process gets depends on Wine's queue of freed ids, which processes
// outside the test (Wine's own services, on a busy machine) also draw from; when the steering
// misses, the check cannot be set up and is reported as skipped, not as a fault of the panel.
// Wine hands out fresh ids until its id table is full; from then on, while at least 256 ids are
// free, it hands freed process and thread ids out again, first in, first out. Windows reuses ids
// in an order of its own, which a test cannot steer this way.
void useUpWinesFreshIds()
{
    DWORD highest = 0;
    for (int i = 0; i < kThreadLimit; ++i) {
        const DWORD id = idOfShortLivedThread();
        if (id < highest)
            return;
        highest = id;
    }
    throw Skipped("Wine never handed out a freed id");
}

// How many ids short-lived threads take until one gets this freed id; that thread puts it back at
// the end of Wine's queue, behind the ones taken before it.
int threadsBeforeId(DWORD id)
{
    for (int taken = 0; taken < kThreadLimit; ++taken) {
        if (idOfShortLivedThread() == id)
            return taken;
    }
    throw Skipped("Wine never handed the freed id out again");
}

// Starts a sleeping process that gets this freed id (Wine only, see useUpWinesFreshIds).
std::unique_ptr<ChildProcess>
startProcessWithFreedId(DWORD id, std::vector<std::unique_ptr<ChildProcess>> &misses)
{
    // Usually nothing was freed after the id, so the count of the first round is its place.
    int ahead = threadsBeforeId(id);
    for (int attempt = 0; attempt < 3; ++attempt) {
        for (int i = 0; i < ahead; ++i)
            idOfShortLivedThread();
        auto process = std::make_unique<ChildProcess>(L"sleep");
        if (process->pid() == id)
            return process;
        misses.push_back(std::move(process));
        // Other ids were queued behind it: one round puts it last, a second one counts the queue.
        threadsBeforeId(id);
        ahead = threadsBeforeId(id);
    }
    throw Skipped("no new process got the freed id " + std::to_string(id));
}

// A process whose parent ended, and whose parent's id now belongs to a newer process, is not that
// newer process's descendant: the panel must not follow the stale id and kill a stranger.
void staleParentIdIsNotFollowed(TestRun &run)
{
    if (!runningUnderWine())
        throw Skipped("getting an id reused relies on the order in which Wine hands ids out");
    useUpWinesFreshIds();

    ChildProcess briefParent(L"brief-parent");
    const DWORD orphan = idFromLine(briefParent.readLine());
    const KilledAtEnd orphanCleanup(orphan);
    REQUIRE(briefParent.waitForExit(kWaitMs), "the orphan's parent did not end");
    const DWORD staleId = briefParent.pid();
    briefParent.release();
    REQUIRE(waitUntilIdIsFree(staleId, kWaitMs), "the ended parent's id stays taken");

    std::vector<std::unique_ptr<ChildProcess>> misses;
    const std::unique_ptr<ChildProcess> newer = startProcessWithFreedId(staleId, misses);
    const DWORD orphansParent = parentIdInSnapshot(orphan);
    REQUIRE(orphansParent == staleId, "the orphan's parent id " + std::to_string(orphansParent)
                                          + " should name the newer process "
                                          + std::to_string(staleId));

    EXPECT(run, !contains(platform.descendants(staleId), orphan),
           "the newer process does not claim the older orphan");
    const std::vector<ProcessId> underTest = platform.descendants(ownId());
    EXPECT(run, contains(underTest, staleId), "the newer process is listed under the test");
    EXPECT(run, !contains(underTest, orphan), "the orphan is not listed under the test");
}

std::wstring quoted(const std::wstring &text)
{
    return L"\"" + text + L"\"";
}

void windowTitleIsTheFirstTopLevelWindows(TestRun &run)
{
    const struct
    {
        const char *name;
        const wchar_t *role;
        const wchar_t *title; // nullptr: the child has no window
        std::string expected;
    } cases[] = {
        {"a titled window", L"window", L"Blender [C:\\scenes\\shot.blend]",
         "Blender [C:\\scenes\\shot.blend]"},
        {"a title beyond ASCII, answered in UTF-8", L"window", L"Blender \u2014 sc\u00e8ne.blend",
         "Blender \xe2\x80\x94 sc\xc3\xa8ne.blend"},
        {"a window that was never shown", L"hidden-window", L"Blender", "Blender"},
        {"an untitled window", L"window", L"", ""},
        {"no window at all", L"sleep", nullptr, ""},
    };
    for (const auto &c : cases) {
        ChildProcess child(c.title ? std::wstring(c.role) + L" " + quoted(c.title) : c.role);
        if (c.title)
            REQUIRE(child.readLine() == "ready",
                    std::string(c.name) + ": the child made no window");
        const std::string title = platform.firstTopLevelWindowTitle(child.pid());
        EXPECT(run, title == c.expected,
               std::string(c.name) + ": got '" + title + "', expected '" + c.expected + "'");
    }
    EXPECT(run, platform.firstTopLevelWindowTitle(0).empty(), "id 0 has no window");
}

// Showing the panel's window is all Windows needs, so the call must leave every process as it was.
void bringToFrontLeavesProcessesAsTheyWere(TestRun &run)
{
    ChildProcess withWindow(L"window " + quoted(L"Blender"));
    REQUIRE(withWindow.readLine() == "ready", "no window shown");
    ChildProcess withoutWindow(L"sleep");

    for (const ProcessId pid :
         {ProcessId{withWindow.pid()}, ProcessId{withoutWindow.pid()}, ownId()})
        platform.bringToFront(pid);

    EXPECT(run, platform.processExists(withWindow.pid()), "the child with a window still runs");
    EXPECT(run, platform.processExists(withoutWindow.pid()), "the child without one still runs");
    EXPECT(run, platform.firstTopLevelWindowTitle(withWindow.pid()) == "Blender",
           "the window keeps its title");
}

enum class Input { EmptyPipe, LineWaiting, WriterClosed, LineDuringWait, DiskFile, None };

// Puts a handle in place of standard input for the life of the object.
class StandardInputReplacement
{
public:
    explicit StandardInputReplacement(HANDLE replacement)
        : mSaved(::GetStdHandle(STD_INPUT_HANDLE))
    {
        ::SetStdHandle(STD_INPUT_HANDLE, replacement);
    }
    ~StandardInputReplacement() { ::SetStdHandle(STD_INPUT_HANDLE, mSaved); }

private:
    HANDLE mSaved;
};

bool writeLine(HANDLE pipe, const char *line)
{
    DWORD written = 0;
    const DWORD length = static_cast<DWORD>(std::strlen(line));
    return ::WriteFile(pipe, line, length, &written, nullptr) && written == length;
}

DWORD WINAPI writeLineLater(void *pipe)
{
    ::Sleep(50);
    writeLine(static_cast<HANDLE>(pipe), "s C:\\a.blend\n");
    return 0;
}

HANDLE temporaryFile()
{
    wchar_t folder[MAX_PATH], path[MAX_PATH];
    ::GetTempPathW(MAX_PATH, folder);
    ::GetTempFileNameW(folder, L"tst", 0, path);
    return ::CreateFileW(path, GENERIC_READ, 0, nullptr, CREATE_ALWAYS, FILE_FLAG_DELETE_ON_CLOSE,
                         nullptr);
}

bool stdinReadyWith(Input input, int timeoutMs)
{
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    REQUIRE(::CreatePipe(&readEnd, &writeEnd, nullptr, 0), "cannot create a pipe");
    if (input == Input::LineWaiting)
        REQUIRE(writeLine(writeEnd, "f C:\\a.blend\n"), "cannot write to the pipe");
    if (input == Input::WriterClosed) {
        ::CloseHandle(writeEnd);
        writeEnd = nullptr;
    }
    HANDLE lateWriter = nullptr;
    if (input == Input::LineDuringWait)
        lateWriter = ::CreateThread(nullptr, 0, writeLineLater, writeEnd, 0, nullptr);
    const HANDLE file = input == Input::DiskFile ? temporaryFile() : INVALID_HANDLE_VALUE;
    HANDLE standardInput = readEnd;
    if (input == Input::DiskFile)
        standardInput = file;
    if (input == Input::None)
        standardInput = nullptr;

    bool ready = false;
    {
        const StandardInputReplacement replacement(standardInput);
        ready = platform.stdinReady(std::chrono::milliseconds(timeoutMs));
    }
    if (lateWriter)
        ::WaitForSingleObject(lateWriter, INFINITE);
    for (const HANDLE handle : {readEnd, writeEnd, file, lateWriter}) {
        if (handle && handle != INVALID_HANDLE_VALUE)
            ::CloseHandle(handle);
    }
    return ready;
}

void stdinReadiness(TestRun &run)
{
    const struct
    {
        const char *name;
        Input input;
        int timeoutMs;
        bool ready;
    } cases[] = {
        {"open pipe without data", Input::EmptyPipe, 20, false},
        {"a line waiting in the pipe", Input::LineWaiting, 0, true},
        {"the writer closed the pipe: end of input", Input::WriterClosed, 0, true},
        {"a line arriving during the wait", Input::LineDuringWait, 30000, true},
        {"a file as standard input", Input::DiskFile, 0, true},
        {"no standard input at all", Input::None, 0, true},
    };
    for (const auto &c : cases)
        EXPECT(run, stdinReadyWith(c.input, c.timeoutMs) == c.ready,
               std::string(c.name) + (c.ready ? ": should be ready" : ": should not be ready"));
}

const std::vector<TestCase> kTests = {
    {"buildPicksTheWin32Implementation", buildPicksTheWin32Implementation},
    {"processExistsOnlyForRunningProcesses", processExistsOnlyForRunningProcesses},
    {"killProcessEndsARunningProcess", killProcessEndsARunningProcess},
    {"exitWatchSeesTheEnd", exitWatchSeesTheEnd},
    {"exitWatchHoldsTheIdUntilItGoes", exitWatchHoldsTheIdUntilItGoes},
    {"descendantsListChildAndGrandchildParentsFirst",
     descendantsListChildAndGrandchildParentsFirst},
    {"endingItselfLeavesNoneOfTheTree", endingItselfLeavesNoneOfTheTree},
    {"staleParentIdIsNotFollowed", staleParentIdIsNotFollowed},
    {"windowTitleIsTheFirstTopLevelWindows", windowTitleIsTheFirstTopLevelWindows},
    {"bringToFrontLeavesProcessesAsTheyWere", bringToFrontLeavesProcessesAsTheyWere},
    {"stdinReadiness", stdinReadiness},
};

} // namespace

// With "--role ..." the program is a child of a test; otherwise it runs the tests whose name
// contains the first argument, or all of them.
int main()
{
    int count = 0;
    wchar_t **argv = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    const std::vector<std::wstring> arguments(argv + 1, argv + count);
    ::LocalFree(argv);
    if (!arguments.empty() && arguments[0] == L"--role")
        return runChildRole({arguments.begin() + 1, arguments.end()});

    const std::string filter
        = arguments.empty() ? std::string() : std::string(arguments[0].begin(), arguments[0].end());
    const int failed = runTests(kTests, filter);
    std::printf("%s\n", failed == 0 ? "All Windows platform tests passed."
                                    : "Some Windows platform tests failed.");
    return failed == 0 ? 0 : 1;
}
