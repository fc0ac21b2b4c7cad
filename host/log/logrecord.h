// One entry of the program log as the sinks receive it.
#pragma once

#include <ctime>
#include <string>

enum class LogLevel { Debug = 10, Info = 20, Warning = 30, Error = 40 };

const char *logLevelName(LogLevel level);

struct LogRecord
{
    LogLevel level;
    std::time_t time;
    std::string sourceFile; // base name of the source file that made the call
    int line;
    std::string message; // UTF-8
};
