// Request header sets: `getHeaders` for the sync agent and its companions, `getDAMHeaders` for
// the asset server. Every header is always sent; a member the caller leaves out travels as the
// text "undefined", which the services accept.

// The services expect the double quotes as part of the value and no scheme word before it.
export function authorizationValue(accountKey) {
  return `"account_key='${accountKey}'"`;
}

export function getHeaders({ damUrl, user, account_key, qzport, qzclient, qzroot, qzcharset }) {
  return {
    "Content-Type": "application/json",
    "X-DAMURL": String(damUrl),
    "X-QZUSER": String(user),
    "X-QZPORT": String(qzport),
    "X-QZCLIENT": String(qzclient),
    "X-QZROOT": String(qzroot),
    "X-QZCHARSET": qzcharset ? String(qzcharset) : "auto",
    Authorization: authorizationValue(account_key),
  };
}

export function getDAMHeaders({ account_key }) {
  return {
    "Content-Type": "application/json",
    Authorization: authorizationValue(account_key),
  };
}
