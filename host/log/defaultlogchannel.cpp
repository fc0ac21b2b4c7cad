#include "defaultlogchannel.h"

#include "programlog.h"
#include "stderrsink.h"

#include <memory>
#include <mutex>

namespace {

constexpr const char *kChannelName = "root";
constexpr const char *kProgramLogName = "dampanel";

StderrSink &channelWriter()
{
    static std::once_flag setUp;
    static StderrSink writer(kChannelName);
    std::call_once(setUp, [] {
        ProgramLog::instance().addSink(std::make_shared<StderrSink>(kProgramLogName));
    });
    return writer;
}

void write(LogLevel level, const QString &message)
{
    StderrSink &writer = channelWriter();
    if (level < LogLevel::Warning)
        return;
    writer.log(LogRecord{level, 0, {}, 0, message.toStdString()});
}

} // namespace

namespace DefaultLogChannel {

void error(const QString &message)
{
    write(LogLevel::Error, message);
}

void debug(const QString &message)
{
    write(LogLevel::Debug, message);
}

} // namespace DefaultLogChannel
