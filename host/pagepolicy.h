// What the panel page may load and hand to the system. The engine runs with its same-origin checks
// off (the services need not send CORS headers), so these decisions are what keeps the page walled
// in: no local files, no remote content inside the page, and only web and mail addresses leave it.
#pragma once

#include <QUrl>

namespace PagePolicy {

// Whether the page may request the address at all (documents, scripts, pictures, fetches).
// Our resources, the network, and data the page made itself; never a local file.
bool mayRequest(const QUrl &url);

// Whether a frame inside the page may show the address: only our own pages or an empty document.
bool mayShowInSubFrame(const QUrl &url);

// Whether a clicked link may go to the system's handler.
bool mayOpenLink(const QUrl &url);

// Whether an address the page asked to open in a new window may go to the system's browser.
bool mayOpenPopup(const QUrl &url);

} // namespace PagePolicy
