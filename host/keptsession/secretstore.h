// The desktop's secret store as the kept session sees it: one entry of this program, read, written
// or removed whole. Each call returns at once and hands the store's answer to its `done` once,
// maybe before it returns, maybe much later (the store may first show its own unlock prompt). A
// store that is destroyed hands no answer any more. The program's own store goes through QtKeychain
// (keychainsecretstore.h); tests put a fake in its place.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class SecretStore
{
public:
    enum class Outcome {
        Done,     // read, written or removed
        NotFound, // the store works and holds no such entry
        Locked,   // the store stayed locked: the user declined to open it, or was never asked
        NoStore,  // no store to talk to, the store failed, or it did not answer in time
    };

    struct Answer
    {
        Outcome outcome = Outcome::NoStore;
        QByteArray secret; // what a read found
        QString detail;    // the store's own words on a failure, for the log; never a secret
    };

    using Done = std::function<void(const Answer &)>;

    SecretStore() = default;
    SecretStore(const SecretStore &) = delete;
    SecretStore &operator=(const SecretStore &) = delete;
    virtual ~SecretStore() = default;

    virtual void read(Done done) = 0;
    virtual void write(const QByteArray &secret, Done done) = 0;
    virtual void remove(Done done) = 0;
};
