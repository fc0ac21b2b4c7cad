/*
 * Puts each request's address to PagePolicy: an allowed one passes untouched, any other is logged
 * and blocked.
 */
#include "localrequestblocker.h"

#include "log/programlog.h"
#include "pagepolicy.h"

void LocalRequestBlocker::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    if (PagePolicy::mayRequest(info.requestUrl()))
        return;
    LOG_INFO("Refused a page request for " + info.requestUrl().toDisplayString());
    info.block(true);
}
