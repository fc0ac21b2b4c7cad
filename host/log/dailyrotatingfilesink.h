// The program log file: appended to, rotated every 24 hours under a dated name, 15 dated logs kept.
#pragma once

#include "clock.h"
#include "logsink.h"

#include <QString>

class DailyRotatingFileSink : public LogSink
{
public:
    static constexpr int kKeptDatedLogs = 15;
    static constexpr std::time_t kPeriodSeconds = std::time_t{24} * 60 * 60;

    // Opens (or creates) the file at once. The first rotation falls 24 hours after the file's last
    // modification, so a log left from an earlier day is rotated by the first entry of this run.
    DailyRotatingFileSink(const QString &filePath, const Clock &clock);
    ~DailyRotatingFileSink() override;

    bool isOpen() const { return mFd >= 0; }
    std::time_t rotationTime() const { return mRotationTime; }

protected:
    void write(const LogRecord &record) override;

private:
    void open();
    void close();
    void rotate(std::time_t now);
    void removeDatedLogsBeyondLimit() const;

    QString mFilePath;
    const Clock &mClock;
    int mFd = -1;
    std::time_t mRotationTime = 0;
};
