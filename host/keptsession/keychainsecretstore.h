// The entry in the desktop's own secret store, through QtKeychain: the Secret Service (GNOME
// Keyring, KWallet) on Linux, the Credential Manager on Windows, the Keychain on macOS. The library
// is told never to fall back to a file of its own when there is no store. A store that has not
// answered within a minute counts as none.
#pragma once

#include "secretstore.h"

#include <QObject>

#include <functional>

namespace QKeychain {
class Job;
}

class KeychainSecretStore : public SecretStore
{
public:
    // `service` and `key` name the entry; every panel of the user shares it.
    KeychainSecretStore(QString service, QString key);

    void read(Done done) override;
    void write(const QByteArray &secret, Done done) override;
    void remove(Done done) override;

private:
    // Starts the job and answers when it ends or its time is up. `secretOfJob` reads what a
    // finished read found.
    void run(QKeychain::Job *job, std::function<QByteArray()> secretOfJob, Done done);

    QString mService;
    QString mKey;
    // The parent of the answers still awaited: it goes with the store, and with it their
    // connections to jobs that end later.
    QObject mAwaitedAnswers;
};
