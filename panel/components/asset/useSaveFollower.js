// Following the opened asset from a save in the host to a change the sync agent has registered.
// While the Versions tab is idle it checks the host's document (opened for edit here, or by another
// user); after the host's save notice for the opened file it polls the file's status until the
// agent reports it opened for edit, then locks it and offers the upload, or shows another user's
// lock, or after the last try says that the change is not registered yet.
import { useEffect } from "react";
import { action, app } from "photoshop";
import { getFstatInfo, lock } from "../../api/operations.js";
import { versionsHeaders, workspaceHeaders } from "../../api/headers.js";
import { firstDataRecord, isFailure, isSuccess } from "../../api/answers.js";
import { LOGGED_OUT, loggingOut } from "../../api/sessionExpiry.js";
import { useAppDispatch } from "../../store/hooks.js";
import { state } from "../shared/state.js";
import { MAX_TRIES, useStatusPoll } from "./useStatusPoll.js";
import { isIdle } from "./useFileStatus.js";

export const SAVE_EVENT = "backgroundSaveCompleted";
const SAVE_EVENTS = [{ event: SAVE_EVENT }];

// The sync agent still had not registered a saved change after the last try of the status poll.
export const NOT_REGISTERED = "not-registered";

// The host's active document; a failure to read it counts as no document.
function activeDocumentPath() {
  try {
    return app.activeDocument.path;
  } catch {
    return null;
  }
}

// `fields` holds the store's session and asset fields, `workspace` the collection's workspace
// record (or undefined), `view` the tab's status (./useFileStatus.js).
export function useSaveFollower(fields, workspace, view) {
  const dispatch = useAppDispatch();
  const { status, setStatus } = view;

  async function checkDocument() {
    if (!workspace) return;
    const path = activeDocumentPath();
    if (!path) return;
    let answer;
    try {
      answer = await getFstatInfo(path, workspaceHeaders(fields, workspace));
    } catch (error) {
      console.warn("The document check failed:", error);
      return;
    }
    if (isFailure(answer)) return;
    const record = firstDataRecord(answer);
    if (!record || record.depotFile !== fields.file) return;
    // The check only moves an idle view; the status it finds keeps the record's other fields.
    setStatus((current) => {
      if (!isIdle(current)) return current;
      let next = current;
      if (record.action === "edit") {
        next = { ...next, state: state.UNSUBMITTED, depotFile: record.depotFile };
      }
      if (record.otherAction0 === "edit" && !view.warningAcknowledged.current) {
        const otherUser = String(record.otherOpen0 ?? "").split("@")[0];
        next = { ...next, state: state.CHECKED_OUT_BY_OTHER, otherUser };
      }
      return next;
    });
  }

  // One save listener while the view is open, re-registered after every status change; an idle
  // view checks the active document.
  useEffect(() => {
    const onSave = (eventName) => {
      const path = activeDocumentPath();
      if (status.state !== state.NONE && status.state !== NOT_REGISTERED) return;
      if (path && path === fields.local_file && eventName === SAVE_EVENT) {
        setStatus({ state: state.REFRESHING_CHANGES });
      }
    };
    action.addNotificationListener(SAVE_EVENTS, onSave);
    if (isIdle(status)) checkDocument();
    return () => action.removeNotificationListener(SAVE_EVENTS, onSave);
    // The requests read the store values of this drawing; only a status or local file change
    // calls for a new round.
  }, [status, fields.local_file]);

  async function pollOnce(tryNumber) {
    const headers = versionsHeaders(fields, workspace);
    let answer;
    try {
      answer = await loggingOut.statusPoll(dispatch, fields.file, headers);
    } catch (error) {
      console.warn("Status try failed:", error);
    }
    if (answer === LOGGED_OUT) return;
    const record = isSuccess(answer) ? firstDataRecord(answer) : undefined;
    if (record && record.action === "edit") {
      lock([fields.file], headers).catch((error) => console.warn("Lock failed:", error));
      setStatus({ state: state.UNSUBMITTED });
    } else if (record && record.otherLock0) {
      view.showNotice(state.LOCKED);
    } else if (tryNumber >= MAX_TRIES) {
      // The last try was undecided too: say so instead of spinning on.
      setStatus((current) =>
        current.state === state.REFRESHING_CHANGES ? { state: NOT_REGISTERED } : current,
      );
    }
  }
  useStatusPoll(status, status.state === state.REFRESHING_CHANGES, pollOnce);

  // Polls anew, as after a save.
  return { checkAgain: () => setStatus({ state: state.REFRESHING_CHANGES }) };
}
