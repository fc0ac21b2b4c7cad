// The reader of standard input on its own thread: it blocks on the next host line and passes each
// to the host link's thread. Before each read it checks that the host is still there.
#pragma once

#include <QObject>

#include <memory>

class HostLineSource;
class HostPresence;
class Platform;

class Worker : public QObject
{
    Q_OBJECT

public:
    Worker(std::shared_ptr<HostLineSource> lines, std::shared_ptr<const HostPresence> host,
           std::shared_ptr<const Platform> platform);

public slots:
    void run();

signals:
    void finished();
    void result(const QString &line);
    // The host closed our standard input (or is gone): the link ends the process.
    void inputEnded();

private:
    std::shared_ptr<HostLineSource> mLines;
    std::shared_ptr<const HostPresence> mHost;
    std::shared_ptr<const Platform> mPlatform;
};
