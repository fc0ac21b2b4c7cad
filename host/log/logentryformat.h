// The text of one program log entry: "%m/%d/%Y %I:%M:%S %p [file:line] : message" in local time.
#pragma once

#include "logrecord.h"

#include <string>

// Formats the timestamp itself rather than with strftime, whose AM/PM follows the process locale
// (the application object switches to the user's locale); the log always says AM or PM.
std::string formatLogTimestamp(std::time_t time);

// The whole entry, without the line end.
std::string formatLogEntry(const LogRecord &record);
