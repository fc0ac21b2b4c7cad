/*
 * Turns requests about a kept login into secret store calls, and the store's answers into records
 * or booleans. Store calls join mWaitingCalls through inTurn(); startNextCall() takes the front
 * one, and its answer reaches the requester before the next call starts. With the feature off,
 * storeStatus(), read() and keep() answer without the store, while forget() still asks it. The
 * queue and mCallUnderWay have no lock, so requests and store answers must arrive on one thread.
 */
#include "keptsession.h"

#include "log/programlog.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The store fields of a logged-in session (panel/store/actions.js, updateDAMLogin), less the
// notice of an expired one.
const QStringList kSessionFields = {
    QStringLiteral("damUrl"), QStringLiteral("account_key"), QStringLiteral("user"),
    QStringLiteral("qzport"), QStringLiteral("qzcharset"),   QStringLiteral("company"),
};
// Must also stand in kSessionFields: isSession() demands this field and refuses any that the list
// lacks, so a mismatch would refuse every session.
const QString kAccountKey = QStringLiteral("account_key");

QVariantMap unavailable(const QString &reason)
{
    return {{QStringLiteral("state"), QStringLiteral("unavailable")},
            {QStringLiteral("reason"), reason}};
}

QVariantMap unavailable(SecretStore::Outcome outcome)
{
    return unavailable(outcome == SecretStore::Outcome::Locked ? QStringLiteral("locked")
                                                               : QStringLiteral("no-store"));
}

QVariantMap turnedOff()
{
    return unavailable(QStringLiteral("turned-off"));
}

bool isUsable(SecretStore::Outcome outcome)
{
    // NotFound counts as usable because the store did answer: a read then means "none", and a
    // removal has nothing left to do.
    return outcome == SecretStore::Outcome::Done || outcome == SecretStore::Outcome::NotFound;
}

// A session is text fields of the known names only, with an account key.
bool isSession(const QJsonObject &session)
{
    for (auto field = session.begin(); field != session.end(); ++field) {
        if (!kSessionFields.contains(field.key()) || !field.value().isString())
            return false;
    }
    // A missing key also reads as an empty string, so this one test refuses both an absent and an
    // empty account key, and the empty object that passes the loop.
    return !session.value(kAccountKey).toString().isEmpty();
}

void logStoreFailure(const char *what, const SecretStore::Answer &answer)
{
    // The store's own words name the failure, never the secret.
    LOG_INFO(QStringLiteral("Secret store could not %1 the kept session: %2")
                 .arg(QLatin1String(what), answer.detail));
}

} // namespace

KeptSession::KeptSession(std::unique_ptr<SecretStore> store, bool allowed)
    : mStore(std::move(store))
    , mAllowed(allowed)
{}

void KeptSession::storeStatus(RecordAnswer answer)
{
    if (!mAllowed)
        return answer(turnedOff());
    // The content is ignored here: a store without an entry, or with an unreadable one, is still
    // available.
    readEntry([answer = std::move(answer)](const SecretStore::Answer &entry) {
        if (!isUsable(entry.outcome))
            return answer(unavailable(entry.outcome));
        answer({{QStringLiteral("state"), QStringLiteral("available")}});
    });
}

void KeptSession::read(RecordAnswer answer)
{
    if (!mAllowed)
        return answer(turnedOff());
    readEntry([answer = std::move(answer)](const SecretStore::Answer &entry) {
        if (!isUsable(entry.outcome))
            return answer(unavailable(entry.outcome));
        // Bytes that are not a JSON object give an empty object here, which isSession() refuses,
        // so damaged content ends as "none" like a missing entry.
        const QJsonObject session = QJsonDocument::fromJson(entry.secret).object();
        if (entry.outcome == SecretStore::Outcome::NotFound || !isSession(session)) {
            if (entry.outcome == SecretStore::Outcome::Done)
                LOG_INFO(QStringLiteral("Kept session unreadable, not used"));
            return answer({{QStringLiteral("state"), QStringLiteral("none")}});
        }
        LOG_INFO(QStringLiteral("Kept session found"));
        answer({{QStringLiteral("state"), QStringLiteral("kept")},
                {QStringLiteral("session"), session.toVariantMap()}});
    });
}

void KeptSession::keep(const QVariantMap &session, DoneAnswer answer)
{
    // Value types survive the conversion: a qzport of 80 given as a number makes isSession()
    // refuse the whole record, while the text "80" passes.
    const QJsonObject record = QJsonObject::fromVariantMap(session);
    // A refusal answers at once, ahead of calls still queued, and leaves an entry kept earlier as
    // it is.
    if (!mAllowed || !isSession(record)) {
        LOG_INFO(QStringLiteral("Refused to keep the session"));
        return answer(false);
    }
    inTurn(
        [secret = QJsonDocument(record).toJson(QJsonDocument::Compact)](
            SecretStore &store, SecretStore::Done done) { store.write(secret, std::move(done)); },
        [answer = std::move(answer)](const SecretStore::Answer &written) {
            if (written.outcome != SecretStore::Outcome::Done) {
                logStoreFailure("keep", written);
                return answer(false);
            }
            LOG_INFO(QStringLiteral("Session kept in the secret store"));
            answer(true);
        });
}

void KeptSession::forget(DoneAnswer answer)
{
    // Also with the feature turned off: a session kept before must not outlive the next logout.
    inTurn([](SecretStore &store, SecretStore::Done done) { store.remove(std::move(done)); },
           [answer = std::move(answer)](const SecretStore::Answer &removed) {
               if (!isUsable(removed.outcome)) {
                   logStoreFailure("forget", removed);
                   return answer(false);
               }
               if (removed.outcome == SecretStore::Outcome::Done)
                   LOG_INFO(QStringLiteral("Kept session forgotten"));
               answer(true);
           });
}

void KeptSession::readEntry(SecretStore::Done then)
{
    inTurn([](SecretStore &store, SecretStore::Done done) { store.read(std::move(done)); },
           [then = std::move(then)](const SecretStore::Answer &entry) {
               if (!isUsable(entry.outcome))
                   logStoreFailure("read", entry);
               then(entry);
           });
}

void KeptSession::inTurn(StoreCall call, SecretStore::Done then)
{
    mWaitingCalls.emplace_back([this, call = std::move(call), then = std::move(then)] {
        call(*mStore, [this, then](const SecretStore::Answer &answer) {
            // The answer is delivered while mCallUnderWay is still true, so a request made from
            // inside the callback only queues behind those already waiting.
            then(answer);
            startNextCall();
        });
    });
    if (!mCallUnderWay)
        startNextCall();
}

void KeptSession::startNextCall()
{
    mCallUnderWay = !mWaitingCalls.empty();
    if (!mCallUnderWay)
        return;
    // Taken off the queue before it runs, because the store may answer inside start() and so
    // re-enter startNextCall(), which would otherwise find the same call at the front and run it
    // again.
    const std::function<void()> start = std::move(mWaitingCalls.front());
    mWaitingCalls.pop_front();
    start();
}
