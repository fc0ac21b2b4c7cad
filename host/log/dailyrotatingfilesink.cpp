/*
 * Appends formatted entries through one open descriptor and moves the file aside once the clock
 * reaches mRotationTime. No timer runs: write() checks the time, so a quiet log is rotated only by
 * its next entry, which then goes into the new file. While mFd is -1 entries are dropped, but a
 * rotation that falls due still tries to open the file again.
 */
#include "dailyrotatingfilesink.h"

#include "logentryformat.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
// The file is opened in binary mode on Windows, so the carriage return has to be written here.
constexpr const char *kLineEnd = "\r\n";
#else
constexpr const char *kLineEnd = "\n";
#endif

// Not inherited by child processes: the web engine's helpers must not hold the log open.
int openForAppend(const QString &path)
{
#ifdef _WIN32
    return _wopen(reinterpret_cast<const wchar_t *>(path.utf16()),
                  _O_WRONLY | _O_APPEND | _O_CREAT | _O_BINARY | _O_NOINHERIT,
                  _S_IREAD | _S_IWRITE);
#else
    return ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC,
                  0644);
#endif
}

void writeAll(int fd, const std::string &bytes)
{
    // One write may take only part of the bytes: if 60 of 100 are taken, the next pass offers the
    // remaining 40.
    size_t done = 0;
    while (done < bytes.size()) {
#ifdef _WIN32
        const int n = _write(fd, bytes.data() + done, static_cast<unsigned>(bytes.size() - done));
#else
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
#endif
        if (n <= 0)
            return;
        done += static_cast<size_t>(n);
    }
}

QString datedSuffix(std::time_t time)
{
    return QDateTime::fromSecsSinceEpoch(time).toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

DailyRotatingFileSink::DailyRotatingFileSink(const QString &filePath, const Clock &clock)
    : mFilePath(filePath)
    , mClock(clock)
{
    const QFileInfo existing(mFilePath);
    const std::time_t start
        = existing.exists() ? existing.lastModified().toSecsSinceEpoch() : mClock.now();
    mRotationTime = start + kPeriodSeconds;
    open();
}

DailyRotatingFileSink::~DailyRotatingFileSink()
{
    close();
}

void DailyRotatingFileSink::write(const LogRecord &record)
{
    const std::time_t now = mClock.now();
    if (now >= mRotationTime)
        rotate(now);
    if (mFd < 0)
        return;
    writeAll(mFd, formatLogEntry(record) + kLineEnd);
}

void DailyRotatingFileSink::open()
{
    mFd = openForAppend(mFilePath);
}

void DailyRotatingFileSink::close()
{
    if (mFd < 0)
        return;
#ifdef _WIN32
    _close(mFd);
#else
    ::close(mFd);
#endif
    mFd = -1;
}

void DailyRotatingFileSink::rotate(std::time_t now)
{
    // Closed before the rename: Windows would refuse to rename the open file, and elsewhere the
    // descriptor would follow it to the dated name.
    close();
    // The dated name is the day the rotated period began.
    const QString datedPath
        = mFilePath + QLatin1Char('.') + datedSuffix(mRotationTime - kPeriodSeconds);
    // QFile::rename() does not overwrite, so a log already under this date has to go first.
    if (QFile::exists(datedPath))
        QFile::remove(datedPath);
    if (QFile::exists(mFilePath))
        QFile::rename(mFilePath, datedPath);
    removeDatedLogsBeyondLimit();
    open();
    // Counted from now rather than from the missed time, so a log idle for several days rotates
    // once, not once per day.
    mRotationTime = now + kPeriodSeconds;
}

void DailyRotatingFileSink::removeDatedLogsBeyondLimit() const
{
    const QFileInfo current(mFilePath);
    const QString prefix = current.fileName() + QLatin1Char('.');
    static const QRegularExpression datedTail(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}(\\.\\w+)?$"),
                                              QRegularExpression::NoPatternOption);
    QDir folder = current.absoluteDir();
    QStringList dated;
    for (const QString &name : folder.entryList(QDir::Files)) {
        if (!name.startsWith(prefix))
            continue;
        const QString tail = name.mid(prefix.size());
        // Only ASCII word characters count, as in the dated names this sink writes.
        bool ascii = true;
        for (const QChar c : tail)
            ascii = ascii && c.unicode() < 128;
        if (ascii && datedTail.match(tail).hasMatch())
            dated << name;
    }
    // Year-first dates sort by name as by age, oldest first. With 17 logs the loop removes indices
    // 0 and 1; with 15 or fewer it does not run.
    dated.sort();
    for (int i = 0; i < dated.size() - kKeptDatedLogs; ++i)
        folder.remove(dated.at(i));
}
