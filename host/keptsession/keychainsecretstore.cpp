#include "keychainsecretstore.h"

#include <qt5keychain/keychain.h>

#include <QEventLoop>
#include <QTimer>

namespace {

// Long enough for a person to answer the store's unlock prompt; a store that never answers must not
// hold the panel for ever.
constexpr int kStoreAnswerTimeoutMs = 60000;

SecretStore::Outcome outcomeOf(QKeychain::Error error)
{
    switch (error) {
    case QKeychain::NoError:
        return SecretStore::Outcome::Done;
    case QKeychain::EntryNotFound:
        return SecretStore::Outcome::NotFound;
    case QKeychain::AccessDenied:
    case QKeychain::AccessDeniedByUser:
        return SecretStore::Outcome::Locked;
    default:
        return SecretStore::Outcome::NoStore;
    }
}

template <typename JobType> JobType *newJob(const QString &service, const QString &key)
{
    auto *job = new JobType(service);
    job->setKey(key);
    // Without a store nothing may be written anywhere else (QtKeychain would use a settings file).
    job->setInsecureFallback(false);
    return job;
}

} // namespace

KeychainSecretStore::KeychainSecretStore(QString service, QString key)
    : mService(std::move(service))
    , mKey(std::move(key))
{}

SecretStore::Answer KeychainSecretStore::read()
{
    auto *job = newJob<QKeychain::ReadPasswordJob>(mService, mKey);
    return run(job, [job] { return job->textData().toUtf8(); });
}

SecretStore::Answer KeychainSecretStore::write(const QByteArray &secret)
{
    auto *job = newJob<QKeychain::WritePasswordJob>(mService, mKey);
    // As text: the store shows it as it is to whoever may open it (the user, in the keyring tool).
    job->setTextData(QString::fromUtf8(secret));
    return run(job, {});
}

SecretStore::Answer KeychainSecretStore::remove()
{
    return run(newJob<QKeychain::DeletePasswordJob>(mService, mKey), {});
}

SecretStore::Answer KeychainSecretStore::run(QKeychain::Job *job,
                                             const std::function<QByteArray()> &secretOfJob)
{
    // The library answers asynchronously; the page's call waits here for it. A job that outlives
    // the time-out deletes itself whenever it ends, and its end then reaches nothing of this call:
    // the connection goes with the loop.
    job->setAutoDelete(true);
    Answer answer{Outcome::NoStore, {}, QStringLiteral("the secret store did not answer in time")};
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&] {
        answer = {outcomeOf(job->error()), {}, job->errorString()};
        if (answer.outcome == Outcome::Done && secretOfJob)
            answer.secret = secretOfJob();
        loop.quit();
    });
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    timeout.start(kStoreAnswerTimeoutMs);
    job->start();
    loop.exec();
    return answer;
}
