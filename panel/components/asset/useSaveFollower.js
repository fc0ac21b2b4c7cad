// Following the opened asset from a save in the host to a change the sync agent has registered.
// While the Versions tab is idle it checks the host's document (opened for edit here, or by another
// user); after the host's save notice for the opened file it polls the file's status until the
// agent reports it opened for edit, then locks it and offers the upload, or shows another user's
// lock, or after the last try says that the change is not registered yet. When the agent cannot be
// asked (it is unreachable, too slow, or its answer cannot be read) the tab says that instead, and
// a lock that fails is said too.
import { useEffect, useState } from "react";
import { useTranslation } from "react-i18next";
import { action, app } from "photoshop";
import { versionsHeaders, workspaceHeaders } from "../../api/headers.js";
import {
  answerOrError,
  explainFailure,
  firstDataRecord,
  isFailure,
  isSuccess,
} from "../../api/answers.js";
import { LOGGED_OUT, loggingOut } from "../../api/sessionExpiry.js";
import { useAppDispatch } from "../../store/hooks.js";
import { state } from "../shared/state.js";
import { MAX_TRIES, useStatusPoll } from "./useStatusPoll.js";
import { isIdle } from "./useFileStatus.js";
import { WATCH } from "./useFileWatcher.js";

export const SAVE_EVENT = "backgroundSaveCompleted";
const SAVE_EVENTS = [{ event: SAVE_EVENT }];

// The sync agent still had not registered a saved change after the last try of the status poll.
export const NOT_REGISTERED = "not-registered";
// The sync agent could not be asked whether it had (the record's `message` says why).
export const NOT_ASKED = "status-not-asked";

// The host's active document; a failure to read it counts as no document.
function activeDocumentPath() {
  try {
    return app.activeDocument.path;
  } catch {
    return null;
  }
}

// `fields` holds the store's session and asset fields, `workspace` the collection's workspace
// record (or undefined), `view` the tab's status (./useFileStatus.js), `watcher` the workspace's
// file watcher (./useFileWatcher.js).
export function useSaveFollower(fields, workspace, view, watcher) {
  const { t } = useTranslation();
  const dispatch = useAppDispatch();
  const { status, setStatus } = view;
  // A lock is on its way: its answer is awaited however long it takes.
  const [locking, setLocking] = useState(false);

  async function checkDocument() {
    if (!workspace) return;
    const path = activeDocumentPath();
    if (!path) return;
    let answer;
    try {
      answer = await loggingOut.fileStatus(dispatch, path, workspaceHeaders(fields, workspace));
    } catch (error) {
      console.warn("The document check failed:", error);
      return;
    }
    if (answer === LOGGED_OUT || isFailure(answer)) return;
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
      if (![state.NONE, NOT_REGISTERED, NOT_ASKED].includes(status.state)) return;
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

  // One try of the poll; a status change ends the poll, an undecided try leaves it running.
  async function pollOnce(tryNumber) {
    const headers = versionsHeaders(fields, workspace);
    const answer = await answerOrError(loggingOut.fileStatus(dispatch, fields.file, headers));
    if (answer === LOGGED_OUT) return;
    const record = isSuccess(answer) ? firstDataRecord(answer) : undefined;
    if (record && record.action === "edit") {
      setLocking(true);
      const locked = await answerOrError(loggingOut.lock(dispatch, [fields.file], headers));
      setLocking(false);
      if (locked === LOGGED_OUT) return;
      if (isSuccess(locked)) setStatus({ state: state.UNSUBMITTED });
      else view.showError(explainFailure(t, "lock-failed", locked));
    } else if (record && record.otherLock0) {
      view.showNotice(state.LOCKED);
    } else if (!isSuccess(answer) && !isFailure(answer)) {
      // No answer to judge (a refusal is one, and leaves the try undecided).
      setStatus({ state: NOT_ASKED, message: explainFailure(t, "status-not-asked", answer) });
    } else if (tryNumber >= MAX_TRIES) {
      // The last try was undecided too: say so instead of spinning on.
      setStatus((current) =>
        current.state === state.REFRESHING_CHANGES ? { state: NOT_REGISTERED } : current,
      );
    }
  }
  useStatusPoll(status, status.state === state.REFRESHING_CHANGES, pollOnce);

  // Polls anew, as after a save. A save made while the watcher could not be started never reaches
  // the agent: the watcher is asked to start first (it then finds the saved change).
  async function checkAgain() {
    if (watcher?.state === WATCH.FAILED) {
      setStatus({ state: state.REFRESHING_CHANGES });
      await watcher.retry();
    }
    setStatus({ state: state.REFRESHING_CHANGES });
  }

  return { checkAgain, locking };
}
