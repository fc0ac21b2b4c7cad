// The expired login, in one place. A sync agent answer says that the DAM session has expired when
// it is a failed result whose error, written out as JSON, holds the expired-password text; the
// panel then logs the user out (the store is cleared and the login shows).
//
// Only the requests in `loggingOut` below, and the login itself (which calls `logOutIfExpired` on
// its answer), log the user out; the answers of every other request are not read for it.
import { errorText } from "./errorText.js";
import { isFailure } from "./answers.js";
import { getCollections, getFstatInfo, getOpenedFiles, revert, submitFiles } from "./operations.js";
import { clearAll } from "../store/actions.js";

export function isExpiredLogin(answer) {
  return isFailure(answer) && String(JSON.stringify(answer.error)).includes(errorText.TICKET_EXP);
}

// The reaction: logs the user out when the answer says the login has expired; says whether it did.
export function logOutIfExpired(answer, dispatch) {
  if (!isExpiredLogin(answer)) return false;
  dispatch(clearAll());
  return true;
}

// What a request of `loggingOut` resolves to once its answer has logged the user out: the caller
// stops there.
export const LOGGED_OUT = Symbol("logged out");

function loggingOutOn(request) {
  return async (dispatch, ...args) => {
    const answer = await request(...args);
    return logOutIfExpired(answer, dispatch) ? LOGGED_OUT : answer;
  };
}

// The requests that log the user out on an expired login, each called with the store's dispatch
// first and then the request's own arguments. A transport failure still rejects.
export const loggingOut = {
  // The browser's and the recent assets' collection lists.
  collections: loggingOutOn(getCollections),
  // The browser's list of the files opened in the collection's workspace.
  openedFiles: loggingOutOn(getOpenedFiles),
  // The Versions tab's status poll after a save (not its document check, not the download's).
  statusPoll: loggingOutOn(getFstatInfo),
  // Upload and revert, of the asset in the Versions tab and of all files in the opened-files section.
  upload: loggingOutOn(submitFiles),
  revert: loggingOutOn(revert),
};
