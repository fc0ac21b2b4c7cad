// The session that a login keeps between starts of the panel, in the desktop's secret store through
// the native side (the `uxp` module's storage.keptSession). What is kept is the session's store
// fields as the login put them there, the account key with the server details and company; never
// the password. Every call settles: a native side that fails counts as a store that cannot be used.
import { storage } from "uxp";
import { isRecord } from "../shared/isRecord.js";
import { localStorageKeys } from "../store/localStorageKeys.js";
import { saveState } from "../store/saveState.js";

// The store fields of a session (as `updateDAMLogin` sets them).
const SESSION_FIELDS = ["damUrl", "account_key", "user", "qzport", "qzcharset", "company"];

// Why no session can be kept, as the native side says it; anything else reads as "no-store".
export const UNAVAILABLE = { TURNED_OFF: "turned-off", LOCKED: "locked", NO_STORE: "no-store" };

function reasonOf(answer) {
  const reason = isRecord(answer) ? answer.reason : undefined;
  return Object.values(UNAVAILABLE).includes(reason) ? reason : UNAVAILABLE.NO_STORE;
}

async function ask(call, ...args) {
  try {
    return await call(...args);
  } catch (error) {
    return undefined;
  }
}

// The fields of a session that are texts; a session without an account key is none.
function sessionOf(record) {
  if (!isRecord(record)) return null;
  const session = Object.fromEntries(
    SESSION_FIELDS.filter((field) => typeof record[field] === "string").map((field) => [
      field,
      record[field],
    ]),
  );
  return session.account_key ? session : null;
}

// { available: true }, or { available: false, reason } with a reason of UNAVAILABLE.
export async function secretStoreStatus() {
  const answer = await ask(storage.keptSession.storeStatus);
  if (isRecord(answer) && answer.state === "available") return { available: true };
  return { available: false, reason: reasonOf(answer) };
}

// The kept session, or null when there is none or it cannot be read.
export async function readKeptSession() {
  const answer = await ask(storage.keptSession.read);
  return isRecord(answer) && answer.state === "kept" ? sessionOf(answer.session) : null;
}

// Keeps the session of a login (the payload of `updateDAMLogin`); says whether it was kept.
export async function keepSession(login) {
  const session = sessionOf(login);
  return session ? (await ask(storage.keptSession.keep, session)) === true : false;
}

// Says whether no session is kept any longer.
export async function forgetKeptSession() {
  return (await ask(storage.keptSession.forget)) === true;
}

// The user's choice to stay logged in, remembered like the address and user name.
export function keepLoginChosen() {
  try {
    return window.localStorage.getItem(localStorageKeys.KEEP_LOGIN) === "true";
  } catch (error) {
    return false; // a storage that cannot be read remembers nothing
  }
}

export function chooseKeepLogin(keep) {
  saveState(localStorageKeys.KEEP_LOGIN, keep ? "true" : "false");
}
