// The program log shared by the whole native side: info and debug entries with their source file
// and line, filtered by the configured level and written to every attached sink.
#pragma once

#include "clock.h"
#include "logsink.h"

#include <QString>

#include <memory>
#include <mutex>
#include <vector>

class ProgramLog
{
public:
    static ProgramLog &instance();

    // "INFO" lets info entries through. Any other level leaves the log to the default channel's
    // threshold (warning), so nothing the program writes reaches the sinks.
    void setThreshold(LogLevel threshold);
    LogLevel threshold() const;

    void setClock(const Clock *clock);
    void addSink(std::shared_ptr<LogSink> sink);
    void removeAllSinks();

    void log(LogLevel level, const char *sourcePath, int line, const QString &message);

private:
    ProgramLog();

    mutable std::mutex mMutex;
    LogLevel mThreshold = LogLevel::Warning;
    const Clock *mClock;
    std::vector<std::shared_ptr<LogSink>> mSinks;
};

#define LOG_INFO(message) ProgramLog::instance().log(LogLevel::Info, __FILE__, __LINE__, (message))
#define LOG_DEBUG(message)                                                                         \
    ProgramLog::instance().log(LogLevel::Debug, __FILE__, __LINE__, (message))
