/*
 * Starts the test program again as a child and ties the child's life to a ChildProcess object. The
 * constructor makes a pipe, hands its write end to the child as standard output and keeps the read
 * end, from which readLine takes the child's reports. The destructor kills a child that still
 * runs, unless release has given up the handles before. The free functions ask the system about
 * Wine, parent ids and whether an id is still taken.
 */
#include "childprocess.h"

#include "testrun.h"

#include <tlhelp32.h>

namespace {

std::wstring ownProgramPath()
{
    std::wstring path(MAX_PATH, L'\0');
    const DWORD length = ::GetModuleFileNameW(nullptr, &path[0], MAX_PATH);
    // The returned length leaves out the terminating null, so the closing quote can follow the
    // path directly.
    path.resize(length);
    return path;
}

} // namespace

ChildProcess::ChildProcess(const std::wstring &roleArguments)
{
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    REQUIRE(::CreatePipe(&readEnd, &writeEnd, &inheritable, 0), "cannot create the output pipe");
    // Only the child's copy of the write end is inherited: the test's read end sees end of output
    // once the child has gone.
    ::SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);

    std::wstring commandLine = L"\"" + ownProgramPath() + L"\" --role " + roleArguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nullptr;
    startup.hStdOutput = writeEnd;
    startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION started{};
    const BOOL ok = ::CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr,
                                     nullptr, &startup, &started);
    ::CloseHandle(writeEnd);
    // The test's own write end is closed by now; left open, it would keep readLine waiting after
    // the child has ended.
    if (!ok) {
        ::CloseHandle(readEnd);
        throw SetupFailure("cannot start the child role " + std::to_string(::GetLastError()));
    }
    ::CloseHandle(started.hThread);
    mPid = started.dwProcessId;
    mProcess = started.hProcess;
    mOutput = readEnd;
}

ChildProcess::~ChildProcess()
{
    if (mProcess && !waitForExit(0)) {
        ::TerminateProcess(mProcess, 1);
        waitForExit(5000);
    }
    release();
}

// Reads byte by byte, so nothing after the line end is taken from the pipe: "12\nready\n" gives
// "12" and then "ready". It blocks until a line end arrives or the last write end closes.
std::string ChildProcess::readLine()
{
    std::string line;
    char next = 0;
    DWORD read = 0;
    while (mOutput && ::ReadFile(mOutput, &next, 1, &read, nullptr) && read == 1 && next != '\n')
        line += next;
    return line;
}

bool ChildProcess::waitForExit(DWORD milliseconds) const
{
    return mProcess && ::WaitForSingleObject(mProcess, milliseconds) == WAIT_OBJECT_0;
}

// Meaningful only after waitForExit has succeeded, since a running process reads as STILL_ACTIVE
// (259).
DWORD ChildProcess::exitCode() const
{
    DWORD code = 0;
    ::GetExitCodeProcess(mProcess, &code);
    return code;
}

// The id stays readable through pid(). Clearing the handles makes a second call, such as the
// destructor's, do nothing.
void ChildProcess::release()
{
    if (mProcess)
        ::CloseHandle(mProcess);
    if (mOutput)
        ::CloseHandle(mOutput);
    mProcess = nullptr;
    mOutput = nullptr;
}

bool runningUnderWine()
{
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

DWORD parentIdInSnapshot(DWORD pid)
{
    const HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return 0;
    DWORD parent = 0;
    PROCESSENTRY32W entry;
    // Process32FirstW fails unless the size is set beforehand.
    entry.dwSize = sizeof entry;
    for (BOOL more = ::Process32FirstW(snapshot, &entry); more;
         more = ::Process32NextW(snapshot, &entry)) {
        if (entry.th32ProcessID == pid)
            parent = entry.th32ParentProcessID;
    }
    ::CloseHandle(snapshot);
    return parent;
}

// Only ERROR_INVALID_PARAMETER means that the id names no process; another error ends the wait
// with false. Each opened handle is closed before the sleep, as it would itself keep the id taken.
bool waitUntilIdIsFree(DWORD pid, DWORD milliseconds)
{
    const ULONGLONG deadline = ::GetTickCount64() + milliseconds;
    for (;;) {
        const HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, pid);
        if (!process)
            return ::GetLastError() == ERROR_INVALID_PARAMETER;
        ::CloseHandle(process);
        if (::GetTickCount64() >= deadline)
            return false;
        ::Sleep(20);
    }
}
