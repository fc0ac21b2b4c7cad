/*
 * Joins a record's local time, source position and message into one line of text, with the time on
 * a 12-hour clock.
 */
#include "logentryformat.h"

#include <cstdio>

namespace {

std::tm toLocalTime(std::time_t time)
{
    // Filled by the reentrant calls, since LogSink's lock covers one sink only and two sinks may
    // format on different threads at once.
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &time);
#else
    localtime_r(&time, &local);
#endif
    return local;
}

} // namespace

const char *logLevelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Debug:
        return "DEBUG";
    case LogLevel::Info:
        return "INFO";
    case LogLevel::Warning:
        return "WARNING";
    case LogLevel::Error:
        return "ERROR";
    }
    return "NOTSET";
}

std::string formatLogTimestamp(std::time_t time)
{
    const std::tm local = toLocalTime(time);
    // Hours 0 and 12 both become 12 and hour 15 becomes 3; AM or PM tells them apart.
    const int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    char text[64];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d %s", local.tm_mon + 1,
                  local.tm_mday, local.tm_year + 1900, hour12, local.tm_min, local.tm_sec,
                  local.tm_hour < 12 ? "AM" : "PM");
    return text;
}

std::string formatLogEntry(const LogRecord &record)
{
    return formatLogTimestamp(record.time) + " [" + record.sourceFile + ":"
           + std::to_string(record.line) + "] : " + record.message;
}
