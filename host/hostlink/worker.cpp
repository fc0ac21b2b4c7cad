#include "worker.h"

#include "hostlinesource.h"
#include "hostpresence.h"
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
    LOG_INFO("In worker thread");
    for (;;) {
        LOG_INFO(QString::number(mHost->pid()));
        if (mHost->isGone()) {
            LOG_INFO("DAM pid to be killed, " + QString::number(mPlatform->currentProcessId()));
            killDescendantsAndSelf(*mPlatform);
            emit finished();
            return;
        }
        LOG_INFO("Waiting for input");
        const std::optional<QString> line = mLines->readLine();
        if (!line) {
            emit inputEnded();
            emit finished();
            return;
        }
        LOG_INFO(*line);
        LOG_INFO("Event recieved");
        LOG_INFO("DAM input type " + line->left(1));
        emit result(*line);
    }
}
