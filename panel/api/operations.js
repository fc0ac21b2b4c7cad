// The requests to the sync agent, its version-control bridge and its watcher. Each takes the header
// set to send (see ./headers.js) and returns the handled answer (see ./http.js); reading the answer
// is left to the caller (see ./answers.js), and requests whose answer can end the session are sent
// through ./sessionExpiry.js.
import { get, post, put } from "./http.js";
import { api, API_URL } from "./endpoints.js";
import { loginHeaders } from "./headers.js";

// The head revision, appended to a depot path when syncing.
export const HEAD_REVISION = "#head";

// `transfer`: the request moves a file (download, upload) and may take as long as it needs.
function postJson(url, body, headers, { transfer = false } = {}) {
  return post({ url, headers, body: JSON.stringify(body), transfer });
}

// Opens the DAM session for the user at the typed server address.
export function requestDamSession({ address, user, password }) {
  return postJson(
    api.TESMAR_SYNC_SESSIONS,
    { login: user, password, url: address },
    loginHeaders(address),
  );
}

export function getMyProjects(headers) {
  return get({ url: api.PROJECTS, headers });
}

export function getCollections({ project, headers }) {
  return get({
    url: `${API_URL}/dam/project/${encodeURIComponent(project)}/repositories`,
    headers,
  });
}

export function getFstatInfo(file, headers) {
  return postJson(api.FSTAT, { files: [file] }, headers);
}

export function getOpenedFiles(headers) {
  return get({ url: api.OPENED, headers });
}

// Has the agent look for changes in the workspace; its answer says nothing the panel reads.
export function reconcile(headers) {
  return post({ url: api.RECONCILE, headers });
}

export function syncFile(path, specifier, headers) {
  return postJson(api.SYNC, { files: [path + specifier] }, headers, { transfer: true });
}

export function submitFiles(files, description, headers) {
  return postJson(api.SUBMIT, { files, flags: [], description }, headers, { transfer: true });
}

export function lock(files, headers) {
  return postJson(api.LOCK, { files }, headers);
}

// `clientFiles` are the local paths of `files`, in the same order.
export function revert(files, clientFiles, headers) {
  return postJson(api.REVERT, { files, clientFiles }, headers);
}

// `flags` is "take-my-changes" to keep the local version, "" to take the server's.
export function resolve(files, flags, headers) {
  return postJson(api.RESOLVE, { files, flags }, headers);
}

export function createWorkspace({ name, root, stream }, headers) {
  return put({
    url: api.WORKSPACE,
    headers,
    body: JSON.stringify({ Client: name, Root: root, Stream: stream, Options: "allwrite" }),
  });
}

export function getWorkspaceConfig(headers) {
  return get({ url: api.CONFIG, headers });
}

// `content` is the configuration file's text: QZPORT, QZUSER and QZCLIENT lines.
export function writeWorkspaceConfig(content, headers) {
  return postJson(api.CONFIG, { content }, headers);
}

export function startWatching(headers) {
  return post({ url: api.WATCH, headers });
}

export function stopWatching(headers) {
  return post({ url: api.UNWATCH, headers });
}
