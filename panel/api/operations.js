// The requests to the sync agent, its version-control bridge and its watcher. Each takes the header
// set to send (see ./headers.js) and returns the handled answer (see ./http.js); reading the answer
// is left to the caller (see ./answers.js), and requests whose answer can end the session are sent
// through ./sessionExpiry.js.
import { get, post, put } from "./http.js";
import { api, API_URL } from "./endpoints.js";
import { loginHeaders } from "./headers.js";
import { onceAtATime } from "./operationsUnderWay.js";

// The head revision, appended to a depot path when syncing.
export const HEAD_REVISION = "#head";

// `waitForAnswer`: the request moves a file or changes the agent's state, and its answer is awaited
// however long it takes (see ./http.js).
function postJson(url, body, headers, { waitForAnswer = false } = {}) {
  return post({ url, headers, body: JSON.stringify(body), waitForAnswer });
}

// A request that changes the agent's state: the same operation on the same workspace and files is
// not sent again while it is on its way (./operationsUnderWay.js). `what` names the operation and
// what it acts on; `send` sends it, awaiting the answer.
function changeAtAgent(what, headers, send) {
  return onceAtATime(JSON.stringify([headers?.["X-QZCLIENT"], ...what]), send);
}

const AWAITED = { waitForAnswer: true };

// The key under which a workspace creation for `stream` is on its way.
export function workspaceCreationKey(stream) {
  return JSON.stringify(["create-workspace", stream]);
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
  return postJson(api.SYNC, { files: [path + specifier] }, headers, AWAITED);
}

// One upload of the same files at a time, whatever its description.
export function submitFiles(files, description, headers) {
  return changeAtAgent(["submit", files], headers, () =>
    postJson(api.SUBMIT, { files, flags: [], description }, headers, AWAITED),
  );
}

export function lock(files, headers) {
  return changeAtAgent(["lock", files], headers, () =>
    postJson(api.LOCK, { files }, headers, AWAITED),
  );
}

// `clientFiles` are the local paths of `files`, in the same order.
export function revert(files, clientFiles, headers) {
  return changeAtAgent(["revert", files], headers, () =>
    postJson(api.REVERT, { files, clientFiles }, headers, AWAITED),
  );
}

// `flags` is "take-my-changes" to keep the local version, "" to take the server's; one resolve of
// the same files at a time, whichever the flags.
export function resolve(files, flags, headers) {
  return changeAtAgent(["resolve", files], headers, () =>
    postJson(api.RESOLVE, { files, flags }, headers, AWAITED),
  );
}

// One creation for a stream at a time, wherever its root: a second one joins the first, whose
// name and root are kept with it.
export function createWorkspace({ name, root, stream }, headers) {
  return onceAtATime(
    workspaceCreationKey(stream),
    () =>
      put({
        url: api.WORKSPACE,
        headers,
        body: JSON.stringify({ Client: name, Root: root, Stream: stream, Options: "allwrite" }),
        ...AWAITED,
      }),
    { name, root },
  );
}

export function getWorkspaceConfig(headers) {
  return get({ url: api.CONFIG, headers });
}

// `content` is the configuration file's text: QZPORT, QZUSER and QZCLIENT lines.
export function writeWorkspaceConfig(content, headers) {
  return changeAtAgent(["write-config"], headers, () =>
    postJson(api.CONFIG, { content }, headers, AWAITED),
  );
}

export function startWatching(headers) {
  return changeAtAgent(["watch"], headers, () => post({ url: api.WATCH, headers, ...AWAITED }));
}

export function stopWatching(headers) {
  return post({ url: api.UNWATCH, headers });
}
