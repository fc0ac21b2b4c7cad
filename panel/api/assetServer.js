// The requests to the asset server at the address given at login (`damUrl`). Each takes the asset
// server's header set (`getDAMHeaders`) and returns the handled answer (see ./http.js).
import { get, post } from "./http.js";
import { api, getCommitsUrl, getRepoFilesUrl, getSearchProjectsUrl } from "./endpoints.js";

export const MOST_RECENT_ASSETS = 4;

// The recent-assets search: the newest files of every project, members in the order the asset
// server expects them.
export const RECENT_ASSETS_SEARCH = {
  filtername: "",
  limit: MOST_RECENT_ASSETS,
  offset: 0,
  path: [],
  project_ids: [],
  repository_ids: [],
  source: "tesmar",
  tag: [],
  types: ["files"],
};

export function searchRecentAssets(damUrl, headers) {
  return post({
    url: `${damUrl}${api.RECENT_ASSETS}`,
    headers,
    body: JSON.stringify(RECENT_ASSETS_SEARCH),
  });
}

export function getAllProjects(damUrl, headers) {
  return get({ url: `${damUrl}${api.ALL_PROJECTS}`, headers });
}

export function searchProjects(damUrl, searchText, headers) {
  return get({ url: getSearchProjectsUrl(damUrl, searchText), headers });
}

// A folder of a collection: its entries (`children`) with their comments. `onEntriesSoFar`
// hears of the entries read while the answer arrives (a preview; the answer says what is listed).
export function getFolderListing({ damUrl, headers, project, collection, path, onEntriesSoFar }) {
  return get({
    url: getRepoFilesUrl(damUrl, project, collection, path),
    headers,
    onEntriesSoFar:
      onEntriesSoFar && ((name, entries) => name === "children" && onEntriesSoFar(entries)),
  });
}

// Only the comments of the listing matter to the callers.
export async function getComments(where) {
  const answer = await getFolderListing(where);
  return answer == null ? undefined : answer.all_comments;
}

// The versions of one file; `path` is the file's path below the collection's stream.
export function getVersionList({ damUrl, headers, project, collection, path }) {
  return get({ url: getCommitsUrl(damUrl, project, collection, path), headers });
}
