// Every header set the panel sends, named once. `getHeaders` (the sync agent's eight headers) and
// `getDAMHeaders` (the asset server's two) are the builders; the named sets below say which members
// each request gives. Every header is always sent: a member left out travels as the text
// "undefined", which the services accept. `session` holds the store's login fields (damUrl, user,
// account_key, qzport, qzcharset); `workspace` is a workspace record ({ client, Root }) or nothing.

// The services expect the double quotes as part of the value and no scheme word before it.
function authorizationValue(accountKey) {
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

// The asset server's set (listings, versions, comments, searches, pictures).
export function getDAMHeaders({ account_key }) {
  return {
    "Content-Type": "application/json",
    Authorization: authorizationValue(account_key),
  };
}

// A picture (thumbnail or cover) may live on any address a listing names. The account key goes
// only to the DAM server the user logged in to (the same scheme, host and port as the login's
// address); a picture elsewhere is asked for without it, and without any header of ours.
export function pictureHeaders({ damUrl, account_key }, pictureUrl) {
  return sameOrigin(pictureUrl, damUrl) ? getDAMHeaders({ account_key }) : {};
}

function sameOrigin(address, otherAddress) {
  try {
    return new URL(address).origin === new URL(otherAddress).origin;
  } catch {
    return false; // an address that is no URL is nobody's to trust
  }
}

// The session's members of the sync agent's set.
const sessionMembers = ({ damUrl, user, account_key, qzport, qzcharset }) => ({
  damUrl,
  user,
  account_key,
  qzport,
  qzcharset,
});

// The login: the typed address alone; the key part of the authorization is "undefined".
export function loginHeaders(address) {
  return {
    "Content-Type": "application/json",
    "X-DAMURL": String(address),
    Authorization: authorizationValue(undefined),
  };
}

// The session without a workspace (project lists, collections): X-QZCLIENT and X-QZROOT "undefined".
export function sessionHeaders(session) {
  return getHeaders(sessionMembers(session));
}

// The session in a workspace (download, watcher, document check, reconcile, opened files); without
// a workspace X-QZCLIENT and X-QZROOT are "undefined".
export function workspaceHeaders(session, workspace) {
  return getHeaders({
    ...sessionMembers(session),
    qzclient: workspace?.client,
    qzroot: workspace?.Root,
  });
}

// The Versions tab's poll, lock, upload and revert: the workspace's name but X-QZROOT "undefined".
export function versionsHeaders(session, workspace) {
  return getHeaders({ ...sessionMembers(session), qzclient: workspace?.client });
}

// Creating a workspace: the session without its account key (Authorization names "undefined").
export function newWorkspaceHeaders(session) {
  return getHeaders({ ...sessionMembers(session), account_key: undefined });
}

// The resolve prompt: user, port and workspace only; X-DAMURL and the key "undefined", and the
// charset "auto" whatever the session's.
export function resolveHeaders({ user, qzport }, workspace) {
  return getHeaders({ user, qzport, qzclient: workspace?.client, qzroot: workspace?.Root });
}

// The opened-files section's upload all and revert all: as the resolve prompt but with the charset;
// while the store holds no workspace, no headers at all.
export function openedFilesHeaders({ user, qzport, qzcharset }, workspace) {
  if (!workspace) return {};
  return getHeaders({
    user,
    qzport,
    qzcharset,
    qzclient: workspace.client,
    qzroot: workspace.Root,
  });
}
