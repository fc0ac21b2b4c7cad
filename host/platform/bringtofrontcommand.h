// The command that asks macOS to make a process the frontmost application: osascript with a
// two-line script, run directly (no shell), so the script reaches osascript exactly as written.
// Kept apart from the macOS calls so that it builds and is tested on every system.
#pragma once

#include "platform.h"

#include <string>
#include <vector>

// The full argument vector, program path first.
std::vector<std::string> bringToFrontArguments(ProcessId pid);
