// The session a login chose to keep between starts of the panel: the account key with the server
// details and company the login put in the page's store, kept as one entry of the desktop's secret
// store and nowhere else. The password is never part of it. An administrator can turn the feature
// off; the page then learns why the choice is not offered. Each answer to the page is a record:
//   store status   {state: "available"} or {state: "unavailable", reason}
//   kept session   {state: "kept", session}, {state: "none"} or {state: "unavailable", reason}
// with reason "turned-off", "locked" or "no-store"; keeping and forgetting answer true or false.
//
// Every call returns at once and answers through its callback once the store has answered (at once
// when the store need not be asked). The store is asked one call at a time, in the order of the
// calls, so that a keep followed by a forget leaves nothing kept whatever the store's pace.
#pragma once

#include "secretstore.h"

#include <QVariantMap>

#include <deque>
#include <functional>
#include <memory>

class KeptSession
{
public:
    using RecordAnswer = std::function<void(const QVariantMap &)>;
    using DoneAnswer = std::function<void(bool)>;

    KeptSession(std::unique_ptr<SecretStore> store, bool allowed);

    // Whether a session could be kept now (reading the entry, which may open the store).
    void storeStatus(RecordAnswer answer);
    void read(RecordAnswer answer);
    // Keeps exactly the session's fields; refuses a record that holds anything else.
    void keep(const QVariantMap &session, DoneAnswer answer);
    // Whether no session is kept any longer (also when none was, or the feature is off).
    void forget(DoneAnswer answer);

private:
    using StoreCall = std::function<void(SecretStore &, SecretStore::Done)>;

    // Asks the store once the calls before have their answers; `then` takes this one's.
    void inTurn(StoreCall call, SecretStore::Done then);
    void startNextCall();
    void readEntry(SecretStore::Done then);

    std::unique_ptr<SecretStore> mStore;
    bool mAllowed;
    std::deque<std::function<void()>> mWaitingCalls;
    bool mCallUnderWay = false;
};
