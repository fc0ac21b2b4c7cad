/*
 * Drops entries below the threshold, stamps the rest with the time and the source file's base
 * name, and passes them to the attached sinks. mMutex guards threshold, clock and sink list, but
 * is released before the sinks write, so a slow sink does not hold up the other callers here.
 */
#include "programlog.h"

namespace {

const SystemClock systemClock;

std::string baseName(const char *path)
{
    const std::string full(path);
    const auto slash = full.find_last_of("/\\");
    return slash == std::string::npos ? full : full.substr(slash + 1);
}

} // namespace

ProgramLog &ProgramLog::instance()
{
    static ProgramLog log;
    return log;
}

ProgramLog::ProgramLog()
    : mClock(&systemClock)
{}

void ProgramLog::setThreshold(LogLevel threshold)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mThreshold = threshold;
}

LogLevel ProgramLog::threshold() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mThreshold;
}

void ProgramLog::setClock(const Clock *clock)
{
    std::lock_guard<std::mutex> lock(mMutex);
    // Null brings the system clock back. The pointer is not owned, so a replacement must live as
    // long as it is set.
    mClock = clock ? clock : &systemClock;
}

void ProgramLog::addSink(std::shared_ptr<LogSink> sink)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mSinks.push_back(std::move(sink));
}

void ProgramLog::removeAllSinks()
{
    std::lock_guard<std::mutex> lock(mMutex);
    mSinks.clear();
}

void ProgramLog::log(LogLevel level, const char *sourcePath, int line, const QString &message)
{
    std::vector<std::shared_ptr<LogSink>> sinks;
    LogRecord record{level, 0, {}, line, {}};
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (level < mThreshold || mSinks.empty())
            return;
        // The copy shares ownership, so removeAllSinks() on another thread cannot destroy a sink
        // that is still to receive this entry.
        sinks = mSinks;
        record.time = mClock->now();
    }
    record.sourceFile = baseName(sourcePath);
    record.message = message.toStdString();
    for (const auto &sink : sinks)
        sink->log(record);
}
