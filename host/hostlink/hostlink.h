// The link with the host application over our standard streams. It owns the first, blocking read
// of a host line, the reader thread (or the tick that reads elsewhere), the watchdog with the wait
// on the host's exit, and the process's end; it parses each host line and tells what happened.
// The window shows what it is told; the bridge writes open requests through it.
#pragma once

#include "hostlinksetup.h"
#include "platform/platform.h"

#include <QObject>
#include <QPointer>

class HostExitWatcher;
class HostPresence;
class QThread;
class QTimer;
class Worker;

class HostLink : public QObject
{
    Q_OBJECT

public:
    explicit HostLink(HostLinkSetup setup, QObject *parent = nullptr);

    // After the page's first load: the first read (which blocks until the host's first line), the
    // reader thread where the system has one, and the watchdog. Only the first call does anything.
    void start();
    bool hasStarted() const { return mStarted; }

    const HostLinkBehaviour &behaviour() const { return mSetup.behaviour; }
    ProcessId hostPid() const;

    // The path and CR LF on standard output, flushed; false when it could not be written.
    bool writeOpenRequest(const QString &path);

    // The protocol's steps, one by one (tests drive them directly).
    // Blocks until the host's next line has arrived, then handles it.
    void readNextLine();
    // Reads and handles a line only when one is waiting (the tick that reads where no reader
    // thread runs); waits at most 1 ms for it.
    void readLineIfReady();
    void handleLine(const QString &line);
    // Once a live host is known: the one-second tick and the wait on the host's exit.
    void startWatchdog();
    // Ends every descendant and then this process; nothing after it runs.
    void endProcessTree();

    bool isWatchdogRunning() const;
    bool hasReaderThread() const { return mReaderThread != nullptr; }
    bool isWatchingHostExit() const;

signals:
    // An `i` or `f` line named the active document (a path of at least two characters).
    void documentOpened(const QString &path);
    // An `s` line: the host has saved the document.
    void documentSaved(const QString &path);
    // An `r` line with a path: the host is rendering it.
    void rendering(const QString &path);
    // Any line but `l`, before it is handled: whatever the host was rendering is over.
    void renderingOver();
    // An `l` line: show the panel.
    void showRequested();
    // The host is gone or has closed our input; the process ends right after.
    void hostGone();

public slots:
    void handleLineFromReader(const QString &line);
    // The watchdog's tick, by the system's test of the host: the title of its first window, or
    // its process id.
    void checkHostWindow();
    void checkHostProcess();

private slots:
    void onHostInputEnded();
    void onHostExited();

private:
    void startReaderThread();
    void watchHostExit();

    HostLinkSetup mSetup;
    std::shared_ptr<HostPresence> mHost;
    bool mStarted = false;
    QThread *mReaderThread = nullptr;
    QPointer<Worker> mReader;
    QTimer *mWatchdogTimer = nullptr;
    HostExitWatcher *mExitWatcher = nullptr;
};
