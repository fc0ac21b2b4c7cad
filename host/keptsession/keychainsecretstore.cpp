#include "keychainsecretstore.h"

#include "timedanswer.h"

#include <qt5keychain/keychain.h>

namespace {

// Long enough for a person to answer the store's unlock prompt; a store that never answers must not
// keep the page waiting for ever.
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

void KeychainSecretStore::read(Done done)
{
    auto *job = newJob<QKeychain::ReadPasswordJob>(mService, mKey);
    // Asked only once the job has ended, and so while it still exists.
    run(
        job, [job] { return job->textData().toUtf8(); }, std::move(done));
}

void KeychainSecretStore::write(const QByteArray &secret, Done done)
{
    auto *job = newJob<QKeychain::WritePasswordJob>(mService, mKey);
    // As text: the store shows it as it is to whoever may open it (the user, in the keyring tool).
    job->setTextData(QString::fromUtf8(secret));
    run(job, {}, std::move(done));
}

void KeychainSecretStore::remove(Done done)
{
    run(newJob<QKeychain::DeletePasswordJob>(mService, mKey), {}, std::move(done));
}

void KeychainSecretStore::run(QKeychain::Job *job, std::function<QByteArray()> secretOfJob,
                              Done done)
{
    // The job deletes itself whenever it ends, also after the time-out or after this store is gone;
    // its end then reaches nothing, since the connection goes with the answer.
    job->setAutoDelete(true);
    auto *answer = new TimedAnswer(kStoreAnswerTimeoutMs, std::move(done), &mAwaitedAnswers);
    QObject::connect(job, &QKeychain::Job::finished, answer,
                     [answer, job, secretOfJob = std::move(secretOfJob)] {
                         Answer ended{outcomeOf(job->error()), {}, job->errorString()};
                         if (ended.outcome == Outcome::Done && secretOfJob)
                             ended.secret = secretOfJob();
                         answer->give(ended);
                     });
    job->start();
}
