// Addresses of the three local services (sync agent, version-control bridge, watcher), the
// endpoint catalogue `api`, and the builders of asset-server addresses.

export const BASE_URL = "http://127.0.0.1:3001";
export const API_URL = `${BASE_URL}/api/v1`;
export const QZREST_URL = "http://127.0.0.1:3002";
export const WATCHER_URL = "http://127.0.0.1:3003/api/v1";

export const api = {
  TESMAR_SYNC_VERSION: `${API_URL}/info/version`,
  TESMAR_SYNC_SESSIONS: `${API_URL}/sessions/dam`,
  PROJECTS: `${API_URL}/dam/projects`,
  SYNC: `${API_URL}/workspace/sync`,
  SUBMIT: `${API_URL}/workspace/submit`,
  RECONCILE: `${API_URL}/workspace/reconcile`,
  CONFIG: `${API_URL}/workspace/config`,
  RESOLVE: `${API_URL}/workspace/resolve`,
  REVERT: `${API_URL}/workspace/revert`,
  WORKSPACE: `${QZREST_URL}/api/v1/workspace`,
  FSTAT: `${QZREST_URL}/api/v1/fstat`,
  OPENED: `${QZREST_URL}/api/v1/opened`,
  LOCK: `${QZREST_URL}/api/v1/lock`,
  WATCH: `${WATCHER_URL}/watch`,
  UNWATCH: `${WATCHER_URL}/unwatch`,
  // These two are appended by the caller to the asset server's address (`damUrl`).
  ALL_PROJECTS: "/api/projects?limit=0&offset=0&order=asc&sort=name",
  RECENT_ASSETS: "/api/search",
};

// Folder listing with comments. `file_reviews` is a query member without a value; the whole
// address is URI-encoded so that blanks in a folder path travel as %20.
export function getRepoFilesUrl(damUrl, project, collection, path = "") {
  return encodeURI(
    `${damUrl}/api/qz/tree?project_id=${project}&repository_id=${collection}` +
      `&include=all_comments&file_reviews&path=${path}`,
  );
}

export function getCommitsUrl(damUrl, project, collection, filePath) {
  return encodeURI(
    `${damUrl}/api/qz/commits?path=${filePath}&repository_id=${collection}` +
      `&project_id=${project}&limit=0&expand=account`,
  );
}

// The search text is encoded as one query value, so that "&" or a blank stays inside it.
export function getSearchProjectsUrl(damUrl, searchText) {
  return (
    `${damUrl}/api/projects?limit=10&offset=0&order=asc` +
    `&search_term=${encodeURIComponent(searchText)}&sort=name`
  );
}
