// Processes the Windows platform tests start: copies of the test program itself, each in a role
// (see childroles.h), with their standard output on a pipe that the test reads.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>

class ChildProcess
{
public:
    // Starts the test program with these role arguments; throws SetupFailure when it cannot.
    explicit ChildProcess(const std::wstring &roleArguments);
    ~ChildProcess();
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    DWORD pid() const { return mPid; }
    HANDLE handle() const { return mProcess; }

    // The next line the child wrote, without its line end; empty when it ended without one.
    std::string readLine();
    // Whether the child ended within the time.
    bool waitForExit(DWORD milliseconds) const;
    DWORD exitCode() const;
    // Closes every handle the test holds on the child, so nothing keeps its id alive.
    void release();

private:
    DWORD mPid = 0;
    HANDLE mProcess = nullptr;
    HANDLE mOutput = nullptr;
};

// Whether this program runs under Wine rather than Windows: Wine's ntdll exports its version.
bool runningUnderWine();

// The parent id that the system's process snapshot holds for the process; 0 when it is not listed.
DWORD parentIdInSnapshot(DWORD pid);

// Waits until no process can be opened by this id any more. Windows frees the id of an ended
// process as soon as its last handle closes; Wine keeps it for a few hundred milliseconds longer.
bool waitUntilIdIsFree(DWORD pid, DWORD milliseconds);
