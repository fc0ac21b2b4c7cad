// A secret store in memory for tests: it holds one entry, or none, and answers every call with the
// outcome the test set, as a missing, locked or failing store would. It answers before the call
// returns, or, with `holdAnswers`, keeps each call until the test answers it, in any order, as a
// store that takes its time (an unlock prompt) does; the entry changes when the answer is given.
#pragma once

#include "keptsession/secretstore.h"

#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class FakeSecretStore : public SecretStore
{
public:
    // Set by the test: the outcome of every call, as long as it is not Done.
    std::optional<Outcome> failure;
    std::optional<QByteArray> entry;
    bool holdAnswers = false;
    int calls = 0;

    // The kinds of the calls waiting for their answers ("read", "write", "remove"), oldest first.
    QStringList heldCalls() const
    {
        QStringList kinds;
        for (const HeldCall &call : mHeld)
            kinds << call.kind;
        return kinds;
    }

    // Answers the held call at `index` of heldCalls().
    void answerHeld(int index = 0)
    {
        const HeldCall call = mHeld.at(static_cast<size_t>(index));
        mHeld.erase(mHeld.begin() + index);
        call.answer();
    }

    void read(Done done) override
    {
        take("read", [this, done] {
            if (failure)
                return done(failed());
            if (!entry)
                return done({Outcome::NotFound, {}, {}});
            done({Outcome::Done, *entry, {}});
        });
    }

    void write(const QByteArray &secret, Done done) override
    {
        take("write", [this, secret, done] {
            if (failure)
                return done(failed());
            entry = secret;
            done({Outcome::Done, {}, {}});
        });
    }

    void remove(Done done) override
    {
        take("remove", [this, done] {
            if (failure)
                return done(failed());
            const bool had = entry.has_value();
            entry.reset();
            done({had ? Outcome::Done : Outcome::NotFound, {}, {}});
        });
    }

private:
    struct HeldCall
    {
        QString kind;
        std::function<void()> answer;
    };

    Answer failed() const { return {*failure, {}, QStringLiteral("fake store failure")}; }

    void take(const QString &kind, std::function<void()> answer)
    {
        ++calls;
        if (holdAnswers)
            mHeld.push_back({kind, std::move(answer)});
        else
            answer();
    }

    std::vector<HeldCall> mHeld;
};
