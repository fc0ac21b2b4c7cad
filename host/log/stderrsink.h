// Writes entries to standard error as "LEVEL:channel:message", the default log channel's form.
#pragma once

#include "logsink.h"

#include <string>

class StderrSink : public LogSink
{
public:
    explicit StderrSink(std::string channelName)
        : mChannelName(std::move(channelName))
    {}

protected:
    void write(const LogRecord &record) override;

private:
    std::string mChannelName;
};
