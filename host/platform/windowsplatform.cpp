#include "windowsplatform.h"

#include "processtree.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <tlhelp32.h>

#include <algorithm>
#include <limits>

namespace {

// Windows process ids are DWORDs; 0 is the idle process, never a host or a helper.
bool isWindowsProcessId(ProcessId pid)
{
    return pid > 0 && pid <= std::numeric_limits<DWORD>::max();
}

class ProcessHandle
{
public:
    ProcessHandle(ProcessId pid, DWORD access)
        : mHandle(::OpenProcess(access, FALSE, static_cast<DWORD>(pid)))
    {}
    ~ProcessHandle()
    {
        if (mHandle)
            ::CloseHandle(mHandle);
    }
    ProcessHandle(const ProcessHandle &) = delete;
    ProcessHandle &operator=(const ProcessHandle &) = delete;

    HANDLE get() const { return mHandle; }

private:
    HANDLE mHandle;
};

// A process handle is signalled when its process ends; holding it also keeps the id from being
// handed to another process.
class HandleExitWatch : public ProcessExitWatch
{
public:
    explicit HandleExitWatch(HANDLE process)
        : mProcess(process)
    {}
    ~HandleExitWatch() override { ::CloseHandle(mProcess); }
    HandleExitWatch(const HandleExitWatch &) = delete;
    HandleExitWatch &operator=(const HandleExitWatch &) = delete;

    bool waitForExit(std::chrono::milliseconds timeout) override
    {
        const auto wait = std::clamp<long long>(timeout.count(), 0, INFINITE - 1);
        return ::WaitForSingleObject(mProcess, static_cast<DWORD>(wait)) == WAIT_OBJECT_0;
    }

private:
    HANDLE mProcess;
};

// Creation time in 100 ns units, 0 when the process cannot be opened.
std::uint64_t creationTime(DWORD pid)
{
    const ProcessHandle process(pid, PROCESS_QUERY_LIMITED_INFORMATION);
    FILETIME created, exited, kernel, user;
    if (!process.get() || !::GetProcessTimes(process.get(), &created, &exited, &kernel, &user))
        return 0;
    return (static_cast<std::uint64_t>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}

std::vector<ProcessEntry> processTable()
{
    std::vector<ProcessEntry> table;
    const HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return table;
    PROCESSENTRY32W entry;
    entry.dwSize = sizeof entry;
    for (BOOL more = ::Process32FirstW(snapshot, &entry); more;
         more = ::Process32NextW(snapshot, &entry)) {
        // Parent ids outlive their parents and get reused, so the start times tell real children
        // from processes whose parent id now names someone else.
        table.push_back(
            {entry.th32ProcessID, entry.th32ParentProcessID, creationTime(entry.th32ProcessID)});
    }
    ::CloseHandle(snapshot);
    return table;
}

// Peeks until data arrives or the timeout passes; a pipe whose writer has gone (end of input)
// makes the peek fail, which counts as ready.
bool pipeReady(HANDLE input, std::chrono::milliseconds timeout)
{
    const ULONGLONG deadline = ::GetTickCount64() + static_cast<ULONGLONG>(timeout.count());
    for (;;) {
        DWORD available = 0;
        if (!::PeekNamedPipe(input, nullptr, 0, nullptr, &available, nullptr) || available > 0)
            return true;
        if (::GetTickCount64() >= deadline)
            return false;
        ::Sleep(1);
    }
}

struct WindowSearch
{
    DWORD pid;
    HWND firstWindow;
};

BOOL CALLBACK keepFirstWindowOfProcess(HWND window, LPARAM search)
{
    auto *wanted = reinterpret_cast<WindowSearch *>(search);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner != wanted->pid)
        return TRUE;
    wanted->firstWindow = window;
    return FALSE;
}

std::string toUtf8(const std::wstring &text)
{
    if (text.empty())
        return {};
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &utf8[0], size,
                          nullptr, nullptr);
    return utf8;
}

} // namespace

ProcessId WindowsPlatform::currentProcessId() const
{
    return ::GetCurrentProcessId();
}

bool WindowsPlatform::processExists(ProcessId pid) const
{
    if (!isWindowsProcessId(pid))
        return false;
    const ProcessHandle process(pid, PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE);
    // A process we may not open (a protected or elevated one) still exists.
    if (!process.get())
        return ::GetLastError() == ERROR_ACCESS_DENIED;
    DWORD exitCode = 0;
    if (!::GetExitCodeProcess(process.get(), &exitCode) || exitCode != STILL_ACTIVE)
        return false;
    // A process that ended with exit code 259 also reads STILL_ACTIVE; its handle is signalled.
    return ::WaitForSingleObject(process.get(), 0) == WAIT_TIMEOUT;
}

std::unique_ptr<ProcessExitWatch> WindowsPlatform::watchProcessExit(ProcessId pid) const
{
    if (!isWindowsProcessId(pid))
        return nullptr;
    const HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
    if (process)
        return std::make_unique<HandleExitWatch>(process);
    // No process has the id any more; one we may not open (protected, elevated) cannot be watched.
    if (::GetLastError() == ERROR_INVALID_PARAMETER)
        return std::make_unique<EndedProcessWatch>();
    return nullptr;
}

std::vector<ProcessId> WindowsPlatform::descendants(ProcessId pid) const
{
    return descendantsInTable(pid, processTable());
}

bool WindowsPlatform::killProcess(ProcessId pid) const
{
    if (!isWindowsProcessId(pid))
        return false;
    const ProcessHandle process(pid, PROCESS_TERMINATE);
    return process.get() && ::TerminateProcess(process.get(), 1);
}

bool WindowsPlatform::stdinReady(std::chrono::milliseconds timeout) const
{
    const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
    // No standard input at all reads as end of input.
    if (input == nullptr || input == INVALID_HANDLE_VALUE)
        return true;
    switch (::GetFileType(input)) {
    case FILE_TYPE_PIPE:
        // A pipe handle is never signalled by its data, so it is peeked instead of waited on.
        return pipeReady(input, timeout);
    case FILE_TYPE_DISK:
        return true;
    default: {
        // A console handle is signalled while it holds input events.
        const auto wait = std::clamp<long long>(timeout.count(), 0, INFINITE - 1);
        return ::WaitForSingleObject(input, static_cast<DWORD>(wait)) == WAIT_OBJECT_0;
    }
    }
}

std::string WindowsPlatform::firstTopLevelWindowTitle(ProcessId pid) const
{
    if (!isWindowsProcessId(pid))
        return {};
    WindowSearch search{static_cast<DWORD>(pid), nullptr};
    ::EnumWindows(keepFirstWindowOfProcess, reinterpret_cast<LPARAM>(&search));
    if (!search.firstWindow)
        return {};
    const int length = ::GetWindowTextLengthW(search.firstWindow);
    if (length <= 0)
        return {};
    std::wstring title(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = ::GetWindowTextW(search.firstWindow, &title[0], length + 1);
    title.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return toUtf8(title);
}

void WindowsPlatform::bringToFront(ProcessId) const
{}
