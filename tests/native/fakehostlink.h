// Stand-ins for the system and for standard input, so the window's host link can be driven line by
// line under any of the three systems' behaviours.
#pragma once

#include "hostlink/hostlinesource.h"
#include "hostlink/linesplitter.h"
#include "platform/platform.h"

#include <QStringList>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>

// Process ends that a test announces, for watches that wait on other threads.
class FakeProcessEnds
{
public:
    void end(ProcessId pid)
    {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mEnded.insert(pid);
        }
        mChanged.notify_all();
    }

    bool waitForEnd(ProcessId pid, std::chrono::milliseconds timeout)
    {
        std::unique_lock<std::mutex> lock(mMutex);
        return mChanged.wait_for(lock, timeout, [&] { return mEnded.count(pid) > 0; });
    }

private:
    std::mutex mMutex;
    std::condition_variable mChanged;
    std::set<ProcessId> mEnded;
};

class FakeExitWatch : public ProcessExitWatch
{
public:
    FakeExitWatch(std::shared_ptr<FakeProcessEnds> ends, ProcessId pid)
        : mEnds(std::move(ends))
        , mPid(pid)
    {}
    bool waitForExit(std::chrono::milliseconds timeout) override
    {
        return mEnds->waitForEnd(mPid, timeout);
    }

private:
    std::shared_ptr<FakeProcessEnds> mEnds;
    ProcessId mPid;
};

class FakePlatform : public Platform
{
public:
    static constexpr ProcessId kSelf = 4242;

    std::set<ProcessId> alive{kSelf};
    std::vector<ProcessId> children;
    std::string hostWindowTitle;
    // Whether the system can tell at once that a process ended; off, only ticks notice.
    bool watchesExits = false;
    std::shared_ptr<FakeProcessEnds> ends = std::make_shared<FakeProcessEnds>();
    mutable std::vector<ProcessId> watched;
    mutable std::vector<ProcessId> killed;
    mutable std::mutex killMutex;
    mutable std::vector<ProcessId> broughtToFront;

    ProcessId currentProcessId() const override { return kSelf; }
    bool processExists(ProcessId pid) const override { return alive.count(pid) > 0; }
    std::unique_ptr<ProcessExitWatch> watchProcessExit(ProcessId pid) const override
    {
        if (!watchesExits)
            return nullptr;
        watched.push_back(pid);
        return std::make_unique<FakeExitWatch>(ends, pid);
    }
    // The process ends: gone for the tick, and reported to its watches.
    void endProcess(ProcessId pid)
    {
        alive.erase(pid);
        ends->end(pid);
    }
    std::vector<ProcessId> descendants(ProcessId pid) const override
    {
        return pid == kSelf ? children : std::vector<ProcessId>{};
    }
    bool killProcess(ProcessId pid) const override
    {
        std::lock_guard<std::mutex> lock(killMutex);
        killed.push_back(pid);
        return true;
    }
    // What has been killed, for a test that lets another thread kill.
    std::vector<ProcessId> killedSoFar() const
    {
        std::lock_guard<std::mutex> lock(killMutex);
        return killed;
    }
    bool stdinReady(std::chrono::milliseconds) const override { return false; }
    std::string firstTopLevelWindowTitle(ProcessId) const override { return hostWindowTitle; }
    void bringToFront(ProcessId pid) const override { broughtToFront.push_back(pid); }
};

// The host's bytes, cut into lines as standard input would be for the given line ends; then the end
// of input, or, while the host holds its end of the pipe open, a wait for more until close().
class ScriptedLineSource : public HostLineSource
{
public:
    enum class AfterTheLines { InputEnds, InputStaysOpen };

    ScriptedLineSource(const QByteArray &hostBytes, LineEnds lineEnds,
                       AfterTheLines after = AfterTheLines::InputEnds)
        : mOpen(after == AfterTheLines::InputStaysOpen)
    {
        LineSplitter splitter(lineEnds);
        splitter.append(hostBytes);
        splitter.markEnded();
        while (auto line = splitter.takeLine())
            mLines.push_back(QString::fromUtf8(*line));
    }

    std::optional<QString> readLine() override
    {
        std::unique_lock<std::mutex> lock(mMutex);
        mChanged.wait(lock, [this] { return !mLines.empty() || !mOpen; });
        if (mLines.empty())
            return std::nullopt;
        QString line = mLines.front();
        mLines.pop_front();
        return line;
    }

    // Only whole lines count, so that a test can take every line without reaching the end.
    bool lineReady(std::chrono::milliseconds) override
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return !mLines.empty();
    }

    int remaining()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return static_cast<int>(mLines.size());
    }

    // The host's end of the pipe closes.
    void close()
    {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mOpen = false;
        }
        mChanged.notify_all();
    }

private:
    std::mutex mMutex;
    std::condition_variable mChanged;
    std::deque<QString> mLines;
    bool mOpen;
};
