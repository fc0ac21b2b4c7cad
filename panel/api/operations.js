// Requests that several views share. Each takes the header set to send and returns the handled
// answer (see ./http.js); judging the answer is left to the view.
import { get, post } from "./http.js";
import { api, API_URL, getRepoFilesUrl } from "./endpoints.js";

// The head revision, appended to a depot path when syncing.
export const HEAD_REVISION = "#head";

function postJson(url, body, headers) {
  return post({ url, headers, body: JSON.stringify(body) });
}

export function getFstatInfo(file, headers) {
  return postJson(api.FSTAT, { files: [file] }, headers);
}

export function syncFile(path, specifier, headers) {
  return postJson(api.SYNC, { files: [path + specifier] }, headers);
}

export function submitFiles(files, description, headers) {
  return postJson(api.SUBMIT, { files, flags: [], description }, headers);
}

export function lock(files, headers) {
  return postJson(api.LOCK, { files }, headers);
}

// `clientFiles` are the local paths of `files`, in the same order.
export function revert(files, clientFiles, headers) {
  return postJson(api.REVERT, { files, clientFiles }, headers);
}

export function getCollections({ project, headers }) {
  return get({
    url: `${API_URL}/dam/project/${encodeURIComponent(project)}/repositories`,
    headers,
  });
}

// Only the comments of the listing matter to the callers.
export async function getComments({ damUrl, headers, project, collection, path }) {
  const answer = await get({ url: getRepoFilesUrl(damUrl, project, collection, path), headers });
  return answer == null ? undefined : answer.all_comments;
}
