/*
 * Creates the standard error writer on first use and, in the same step, attaches a second
 * StderrSink to the program log; both public functions get there through channelWriter().
 */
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
    // Guarded because a second addSink() would copy each entry twice.
    std::call_once(setUp, [] {
        ProgramLog::instance().addSink(std::make_shared<StderrSink>(kProgramLogName));
    });
    return writer;
}

} // namespace

namespace DefaultLogChannel {

void startCopyingProgramLog()
{
    channelWriter();
}

void error(const QString &message)
{
    channelWriter().log(LogRecord{LogLevel::Error, 0, {}, 0, message.toStdString()});
}

} // namespace DefaultLogChannel
