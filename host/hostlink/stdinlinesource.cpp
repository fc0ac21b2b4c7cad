/*
 * Delivers host lines by feeding raw reads of descriptor 0 to a LineSplitter. readLine tries the
 * pending line, then the splitter, and only then blocks for more bytes. lineReady may cut a line
 * ahead of time and keeps it in mPending for the next readLine.
 */
#include "stdinlinesource.h"

#include "platform/platform.h"

#include <cerrno>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

StdinLineSource::StdinLineSource(const Platform &platform, LineEnds lineEnds)
    : mPlatform(platform)
    , mSplitter(lineEnds)
{}

void StdinLineSource::readMore()
{
    char buffer[4096];
    for (;;) {
#ifdef _WIN32
        const int n = _read(0, buffer, sizeof buffer);
#else
        const ssize_t n = ::read(0, buffer, sizeof buffer);
#endif
        if (n < 0 && errno == EINTR)
            continue;
        // Zero bytes mean the end of input, and a read error is treated the same way.
        if (n <= 0)
            mSplitter.markEnded();
        else
            mSplitter.append(QByteArray(buffer, static_cast<int>(n)));
        return;
    }
}

std::optional<QString> StdinLineSource::readLine()
{
    for (;;) {
        if (mPending) {
            const QByteArray line = *mPending;
            mPending.reset();
            return QString::fromLocal8Bit(line);
        }
        mPending = mSplitter.takeLine();
        if (mPending)
            continue;
        // Tested only after the splitter has nothing left, so lines buffered when the input ended
        // are still delivered.
        if (mSplitter.hasEnded())
            return std::nullopt;
        readMore();
    }
}

bool StdinLineSource::lineReady(std::chrono::milliseconds timeout)
{
    if (!mPending)
        mPending = mSplitter.takeLine();
    return mPending || mSplitter.hasEnded() || mPlatform.stdinReady(timeout);
}
