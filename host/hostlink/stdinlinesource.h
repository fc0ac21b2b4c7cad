// Host lines read from the process's standard input, decoded with the locale's encoding.
#pragma once

#include "hostlinesource.h"
#include "linesplitter.h"

class Platform;

class StdinLineSource : public HostLineSource
{
public:
    StdinLineSource(const Platform &platform, LineEnds lineEnds);

    std::optional<QString> readLine() override;
    // Lines already read into the buffer count as ready, not only bytes waiting on the stream.
    bool lineReady(std::chrono::milliseconds timeout) override;

private:
    void readMore();

    const Platform &mPlatform;
    LineSplitter mSplitter;
    std::optional<QByteArray> mPending;
};
