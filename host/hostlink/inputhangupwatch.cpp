/*
 * Ends the process tree from a detached thread that sleeps in poll on standard input and reads
 * nothing from it.
 */
#include "inputhangupwatch.h"

#include "log/logtexts.h"
#include "log/programlog.h"
#include "platform/platform.h"
#include "selftermination.h"

#include <QtGlobal>

#include <thread>

#ifndef Q_OS_WIN
#include <cerrno>
#include <poll.h>
#endif

void watchInputHangup(std::shared_ptr<const Platform> platform)
{
#ifdef Q_OS_WIN
    Q_UNUSED(platform);
#else
    std::thread([platform = std::move(platform)] {
        // Asking for no event leaves only the hang-up (and errors) to wake the poll.
        pollfd input{0, 0, 0};
        // A signal interrupts poll with EINTR, which must not pass for the host's end; any other
        // return does.
        while (::poll(&input, 1, -1) < 0 && errno == EINTR) {
        }
        LOG_INFO("Host input ended");
        LOG_INFO(LogText::kKillingProcess + QString::number(platform->currentProcessId()));
        killDescendantsAndSelf(*platform);
    }).detach();
#endif
}
