// A destination for log entries. The base takes the lock once, so concrete sinks only format and
// write (the Windows reader thread logs while the GUI thread does).
#pragma once

#include "logrecord.h"

#include <mutex>

class LogSink
{
public:
    virtual ~LogSink() = default;

    void log(const LogRecord &record)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        write(record);
    }

protected:
    virtual void write(const LogRecord &record) = 0;

private:
    std::mutex mMutex;
};
