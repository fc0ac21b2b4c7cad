// The session a login chose to keep between starts of the panel: the account key with the server
// details and company the login put in the page's store, kept as one entry of the desktop's secret
// store and nowhere else. The password is never part of it. An administrator can turn the feature
// off; the page then learns why the choice is not offered. Each answer to the page is a record:
//   store status   {state: "available"} or {state: "unavailable", reason}
//   kept session   {state: "kept", session}, {state: "none"} or {state: "unavailable", reason}
// with reason "turned-off", "locked" or "no-store".
#pragma once

#include "secretstore.h"

#include <QVariantMap>

#include <memory>

class KeptSession
{
public:
    KeptSession(std::unique_ptr<SecretStore> store, bool allowed);

    // Whether a session could be kept now (reading the entry, which may open the store).
    QVariantMap storeStatus();
    QVariantMap read();
    // Keeps exactly the session's fields; refuses a record that holds anything else.
    bool keep(const QVariantMap &session);
    // Whether no session is kept any longer (also when none was, or the feature is off).
    bool forget();

private:
    SecretStore::Answer readEntry();

    std::unique_ptr<SecretStore> mStore;
    bool mAllowed;
};
