// The expired session, in one place. An answer says that the DAM session has expired when it is a
// sync agent result that failed with the expired-password text in its error (written out as JSON),
// or when the asset server refused the session's key (status 401, `SessionEnded`). The panel then
// ends the session: the store is cleared, and the login shows with a line saying why, the address
// and user name kept as typed. A dead session is never kept.
//
// Every request that carries the session goes through `loggingOut` below (or, for the login's own
// answer, `logOutIfExpired`); the few that do not are named where they are sent.
import { errorText } from "./errorText.js";
import { isFailure } from "./answers.js";
import { SessionEnded } from "./http.js";
import {
  createWorkspace,
  getCollections,
  getFstatInfo,
  getMyProjects,
  getOpenedFiles,
  getWorkspaceConfig,
  lock,
  resolve,
  revert,
  startWatching,
  submitFiles,
  syncFile,
  writeWorkspaceConfig,
} from "./operations.js";
import {
  getAllProjects,
  getFolderListing,
  getVersionList,
  searchProjects,
  searchRecentAssets,
} from "./assetServer.js";
import { sessionExpired } from "../store/actions.js";

// `answer` is an answer, or the error a request failed with.
export function isExpiredLogin(answer) {
  if (answer instanceof SessionEnded) return true;
  return isFailure(answer) && String(JSON.stringify(answer.error)).includes(errorText.TICKET_EXP);
}

// The reaction: ends the session when the answer says it has expired; says whether it did.
export function logOutIfExpired(answer, dispatch) {
  if (!isExpiredLogin(answer)) return false;
  dispatch(sessionExpired());
  return true;
}

// What a request of `loggingOut` resolves to once its answer has logged the user out: the caller
// stops there.
export const LOGGED_OUT = Symbol("logged out");

function loggingOutOn(request) {
  return async (dispatch, ...args) => {
    let answer;
    try {
      answer = await request(...args);
    } catch (error) {
      if (logOutIfExpired(error, dispatch)) return LOGGED_OUT;
      throw error;
    }
    return logOutIfExpired(answer, dispatch) ? LOGGED_OUT : answer;
  };
}

// The requests that end the session when it has expired, each called with the store's dispatch
// first and then the request's own arguments. Any other failure still rejects.
export const loggingOut = {
  // The sync agent.
  myProjects: loggingOutOn(getMyProjects),
  collections: loggingOutOn(getCollections),
  openedFiles: loggingOutOn(getOpenedFiles),
  download: loggingOutOn(syncFile),
  fileStatus: loggingOutOn(getFstatInfo),
  lock: loggingOutOn(lock),
  upload: loggingOutOn(submitFiles),
  revert: loggingOutOn(revert),
  resolve: loggingOutOn(resolve),
  createWorkspace: loggingOutOn(createWorkspace),
  workspaceConfig: loggingOutOn(getWorkspaceConfig),
  writeWorkspaceConfig: loggingOutOn(writeWorkspaceConfig),
  watch: loggingOutOn(startWatching),
  // The asset server.
  allProjects: loggingOutOn(getAllProjects),
  searchProjects: loggingOutOn(searchProjects),
  recentAssets: loggingOutOn(searchRecentAssets),
  folderListing: loggingOutOn(getFolderListing),
  versionList: loggingOutOn(getVersionList),
};
