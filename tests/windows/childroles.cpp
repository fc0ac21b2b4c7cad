/*
 * Plays the part a test asks of its child process, chosen by the first argument, with the second
 * as its value. Roles that have something to report write one line to standard output, which the
 * test waits for before it looks at the process. The exit code tells an unknown role (3) and a
 * window that could not be made (2) from a normal end (0).
 */
#include "childroles.h"

#include "hostlink/selftermination.h"
#include "platform/windowsplatform.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>

namespace {

const DWORD kLifetimeLimitMs = 20 * 60 * 1000;

// Writes straight to the handle without buffering, so a waiting test gets the line at once.
void writeLine(const std::string &line)
{
    const std::string text = line + "\n";
    DWORD written = 0;
    ::WriteFile(::GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()),
                &written, nullptr);
}

// Starts another copy of this program sleeping, without handing it this one's output pipe.
DWORD startSleepingChild()
{
    std::wstring path(MAX_PATH, L'\0');
    path.resize(::GetModuleFileNameW(nullptr, &path[0], MAX_PATH));
    std::wstring commandLine = L"\"" + path + L"\" --role sleep";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    // Without inherited handles the sleeper cannot hold the pipe open, so the test sees end of
    // output once this process ends.
    if (!::CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &started))
        return 0;
    ::CloseHandle(started.hThread);
    ::CloseHandle(started.hProcess);
    return started.dwProcessId;
}

// STATIC is a window class the system provides, so none has to be registered. The timer belongs to
// no window; its WM_TIMER arrives in this loop and ends it.
int showWindow(const std::wstring &title, bool visible)
{
    const HWND window
        = ::CreateWindowExW(0, L"STATIC", title.c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                            CW_USEDEFAULT, 320, 200, nullptr, nullptr, nullptr, nullptr);
    if (!window)
        return 2;
    if (visible)
        ::ShowWindow(window, SW_SHOW);
    writeLine("ready");
    ::SetTimer(nullptr, 0, kLifetimeLimitMs, nullptr);
    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0 && message.message != WM_TIMER)
        ::DispatchMessageW(&message);
    return 0;
}

} // namespace

int runChildRole(const std::vector<std::wstring> &arguments)
{
    const std::wstring role = arguments.empty() ? L"" : arguments[0];
    const std::wstring value = arguments.size() > 1 ? arguments[1] : L"";
    if (role == L"exit")
        return static_cast<int>(std::stoul(value));
    if (role == L"sleep") {
        ::Sleep(kLifetimeLimitMs);
        return 0;
    }
    if (role == L"window" || role == L"hidden-window")
        return showWindow(value, role == L"window");
    if (role == L"end-tree") {
        // The id must go out before the kill, which is meant to end this process too.
        writeLine(std::to_string(startSleepingChild()));
        killDescendantsAndSelf(WindowsPlatform());
        return 0;
    }
    if (role == L"parent" || role == L"brief-parent") {
        writeLine(std::to_string(startSleepingChild()));
        if (role == L"parent")
            ::Sleep(kLifetimeLimitMs);
        return 0;
    }
    return 3;
}
