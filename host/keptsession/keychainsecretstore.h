// The entry in the desktop's own secret store, through QtKeychain: the Secret Service (GNOME
// Keyring, KWallet) on Linux, the Credential Manager on Windows, the Keychain on macOS. The library
// is told never to fall back to a file of its own when there is no store.
#pragma once

#include "secretstore.h"

#include <functional>

namespace QKeychain {
class Job;
}

class KeychainSecretStore : public SecretStore
{
public:
    // `service` and `key` name the entry; every panel of the user shares it.
    KeychainSecretStore(QString service, QString key);

    Answer read() override;
    Answer write(const QByteArray &secret) override;
    Answer remove() override;

private:
    // Runs the job to its end (the store may show its own unlock prompt meanwhile).
    // `secretOfJob` reads what a finished read found.
    static Answer run(QKeychain::Job *job, const std::function<QByteArray()> &secretOfJob);

    QString mService;
    QString mKey;
};
