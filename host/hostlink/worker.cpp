/*
 * Loops on the reader thread, testing the host before each blocking read and emitting every line
 * for the link to handle. The loop ends when the host has gone or the input has ended, and both
 * ways emit finished, which stops the thread and frees the worker.
 */
#include "worker.h"

#include "hostlinesource.h"
#include "hostpresence.h"
#include "log/logtexts.h"
#include "log/programlog.h"
#include "platform/platform.h"
#include "selftermination.h"

Worker::Worker(std::shared_ptr<HostLineSource> lines, std::shared_ptr<const HostPresence> host,
               std::shared_ptr<const Platform> platform)
    : mLines(std::move(lines))
    , mHost(std::move(host))
    , mPlatform(std::move(platform))
{}

void Worker::run()
{
    LOG_INFO(LogText::kInReaderThread);
    for (;;) {
        LOG_INFO(QString::number(mHost->pid()));
        if (mHost->isGone()) {
            LOG_INFO(LogText::kReaderKillingProcess
                     + QString::number(mPlatform->currentProcessId()));
            killDescendantsAndSelf(*mPlatform);
            emit finished();
            return;
        }
        LOG_INFO(LogText::kWaitingForInput);
        const std::optional<QString> line = mLines->readLine();
        // Nothing is killed here: the link does that once it has handled the lines queued earlier.
        if (!line) {
            emit inputEnded();
            emit finished();
            return;
        }
        LOG_INFO(*line);
        LOG_INFO(LogText::kEventReceived);
        LOG_INFO(LogText::kInputType + line->left(1));
        emit result(*line);
    }
}
