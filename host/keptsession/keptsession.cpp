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
    return outcome == SecretStore::Outcome::Done || outcome == SecretStore::Outcome::NotFound;
}

// A session is text fields of the known names only, with an account key.
bool isSession(const QJsonObject &session)
{
    for (auto field = session.begin(); field != session.end(); ++field) {
        if (!kSessionFields.contains(field.key()) || !field.value().isString())
            return false;
    }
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

QVariantMap KeptSession::storeStatus()
{
    if (!mAllowed)
        return turnedOff();
    const SecretStore::Answer answer = readEntry();
    if (!isUsable(answer.outcome))
        return unavailable(answer.outcome);
    return {{QStringLiteral("state"), QStringLiteral("available")}};
}

QVariantMap KeptSession::read()
{
    if (!mAllowed)
        return turnedOff();
    const SecretStore::Answer answer = readEntry();
    if (!isUsable(answer.outcome))
        return unavailable(answer.outcome);
    const QJsonObject session = QJsonDocument::fromJson(answer.secret).object();
    if (answer.outcome == SecretStore::Outcome::NotFound || !isSession(session)) {
        if (answer.outcome == SecretStore::Outcome::Done)
            LOG_INFO(QStringLiteral("Kept session unreadable, not used"));
        return {{QStringLiteral("state"), QStringLiteral("none")}};
    }
    LOG_INFO(QStringLiteral("Kept session found"));
    return {{QStringLiteral("state"), QStringLiteral("kept")},
            {QStringLiteral("session"), session.toVariantMap()}};
}

bool KeptSession::keep(const QVariantMap &session)
{
    const QJsonObject record = QJsonObject::fromVariantMap(session);
    if (!mAllowed || !isSession(record)) {
        LOG_INFO(QStringLiteral("Refused to keep the session"));
        return false;
    }
    const SecretStore::Answer answer
        = mStore->write(QJsonDocument(record).toJson(QJsonDocument::Compact));
    if (answer.outcome != SecretStore::Outcome::Done) {
        logStoreFailure("keep", answer);
        return false;
    }
    LOG_INFO(QStringLiteral("Session kept in the secret store"));
    return true;
}

bool KeptSession::forget()
{
    // Also with the feature turned off: a session kept before must not outlive the next logout.
    const SecretStore::Answer answer = mStore->remove();
    if (!isUsable(answer.outcome)) {
        logStoreFailure("forget", answer);
        return false;
    }
    if (answer.outcome == SecretStore::Outcome::Done)
        LOG_INFO(QStringLiteral("Kept session forgotten"));
    return true;
}

SecretStore::Answer KeptSession::readEntry()
{
    SecretStore::Answer answer = mStore->read();
    if (!isUsable(answer.outcome))
        logStoreFailure("read", answer);
    return answer;
}
