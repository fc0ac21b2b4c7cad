/*
 * Lets a single-shot timer race the store's reply: both end in give(), and an empty mDone marks
 * the race as decided.
 */
#include "timedanswer.h"

#include <utility>

TimedAnswer::TimedAnswer(int timeoutMs, SecretStore::Done done, QObject *parent)
    : QObject(parent)
    , mDone(std::move(done))
{
    mTimeout.setSingleShot(true);
    connect(&mTimeout, &QTimer::timeout, this, [this] {
        give({SecretStore::Outcome::NoStore,
              {},
              QStringLiteral("the secret store did not answer in time")});
    });
    mTimeout.start(timeoutMs);
}

void TimedAnswer::give(const SecretStore::Answer &answer)
{
    if (!mDone)
        return;
    mTimeout.stop();
    // Emptied before the callback runs, so a nested give() does nothing.
    const SecretStore::Done done = std::exchange(mDone, nullptr);
    // Deferred, since give() may be running inside this object's own timer signal.
    deleteLater();
    done(answer);
}
