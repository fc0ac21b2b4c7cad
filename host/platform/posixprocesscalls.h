// The process calls that Linux and macOS share: killing by id, waiting for standard input and
// running a helper program.
#pragma once

#include "platform.h"

#include <chrono>
#include <string>
#include <vector>

// Whether the id can name a single process. 0 and negative ids name process groups (or every
// process) to kill(), and ids beyond pid_t would wrap to another process.
bool isSingleProcessId(ProcessId pid);

// SIGKILL to that one process; false for an id that names no single process or when kill fails.
bool killSingleProcess(ProcessId pid);

// poll() on fd 0; end of input, a hang-up or an fd that is not open count as ready, since the
// next read then returns at once (and tells the reader that input has ended).
bool standardInputReady(std::chrono::milliseconds timeout);

// Runs the program arguments[0] with these arguments directly (no shell) and waits for it to end.
// Its standard input and output are /dev/null: ours carry the host's lines, which it must neither
// read nor add to. Returns its exit status, or -1 when it could not be started or was killed.
int runWithoutStandardStreams(const std::vector<std::string> &arguments);
