// The desktop's secret store as the kept session sees it: one entry of this program, read, written
// or removed whole. Each call returns when the store has answered. The program's own store goes
// through QtKeychain (keychainsecretstore.h); tests put a fake in its place.
#pragma once

#include <QByteArray>
#include <QString>

class SecretStore
{
public:
    enum class Outcome {
        Done,     // read, written or removed
        NotFound, // the store works and holds no such entry
        Locked,   // the store stayed locked: the user declined to open it, or was never asked
        NoStore,  // no store to talk to, or the store failed
    };

    struct Answer
    {
        Outcome outcome = Outcome::NoStore;
        QByteArray secret; // what a read found
        QString detail;    // the store's own words on a failure, for the log; never a secret
    };

    SecretStore() = default;
    SecretStore(const SecretStore &) = delete;
    SecretStore &operator=(const SecretStore &) = delete;
    virtual ~SecretStore() = default;

    virtual Answer read() = 0;
    virtual Answer write(const QByteArray &secret) = 0;
    virtual Answer remove() = 0;
};
