// A secret store in memory for tests: it holds one entry, or none, and answers every call with the
// outcome the test set, as a missing, locked or failing store would.
#pragma once

#include "keptsession/secretstore.h"

#include <optional>

class FakeSecretStore : public SecretStore
{
public:
    // Set by the test: the outcome of every call, as long as it is not Done.
    std::optional<Outcome> failure;
    std::optional<QByteArray> entry;
    int calls = 0;

    Answer read() override
    {
        ++calls;
        if (failure)
            return {*failure, {}, QStringLiteral("fake store failure")};
        if (!entry)
            return {Outcome::NotFound, {}, {}};
        return {Outcome::Done, *entry, {}};
    }

    Answer write(const QByteArray &secret) override
    {
        ++calls;
        if (failure)
            return {*failure, {}, QStringLiteral("fake store failure")};
        entry = secret;
        return {Outcome::Done, {}, {}};
    }

    Answer remove() override
    {
        ++calls;
        if (failure)
            return {*failure, {}, QStringLiteral("fake store failure")};
        const bool had = entry.has_value();
        entry.reset();
        return {had ? Outcome::Done : Outcome::NotFound, {}, {}};
    }
};
