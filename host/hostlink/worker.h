// The reader of standard input on its own thread: it blocks on the next host line and passes each
// to the window's thread. Before each read it checks that the host is still there.
#pragma once

#include <QObject>

#include <memory>

class HostLineSource;
class Platform;

class Worker : public QObject
{
    Q_OBJECT

public:
    Worker(std::shared_ptr<HostLineSource> lines, std::shared_ptr<const Platform> platform);

public slots:
    void run();

signals:
    void finished();
    void result(const QString &line);
    // The host closed our standard input (or is gone): the window ends the process.
    void inputEnded();

private:
    std::shared_ptr<HostLineSource> mLines;
    std::shared_ptr<const Platform> mPlatform;
};
