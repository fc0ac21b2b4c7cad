/*
 * Formats each record as one line and flushes it before returning.
 */
#include "stderrsink.h"

#include <cstdio>

void StderrSink::write(const LogRecord &record)
{
    std::fprintf(stderr, "%s:%s:%s\n", logLevelName(record.level), mChannelName.c_str(),
                 record.message.c_str());
    std::fflush(stderr);
}
