// The asset view's download-and-open cycle. On display, and on every change of workspace, the
// asset's head revision is synced into the workspace and the host is asked to open it (the
// workspace's file watcher is ./useFileWatcher.js). Without a workspace the status asks for one to be created. A download that meets an
// expired session ends it; any other failure shows the error box with why.
import { useEffect, useState } from "react";
import { useTranslation } from "react-i18next";
import { shell } from "uxp";
import { HEAD_REVISION } from "../../api/operations.js";
import { LOGGED_OUT, loggingOut } from "../../api/sessionExpiry.js";
import { workspaceHeaders } from "../../api/headers.js";
import { dataListOf, explainFailure, firstDataRecord } from "../../api/answers.js";
import { useAppDispatch } from "../../store/hooks.js";
import { updateLocalFile } from "../../store/actions.js";
import { state } from "../shared/state.js";

// `session` holds the store's login fields; `workspace` is the collection's workspace record or
// undefined; `file` is the asset's depot path.
export function useAssetDownload(session, workspace, file) {
  const { t } = useTranslation();
  const dispatch = useAppDispatch();
  const [status, setStatus] = useState(state.NONE);
  const [errorMessage, setErrorMessage] = useState(undefined);

  const showError = (message) => {
    setErrorMessage(message || undefined);
    setStatus(state.ERROR);
  };

  // The error box's OK: the view is idle again, or, without a workspace, offers to create one.
  const dismiss = () => {
    setErrorMessage(undefined);
    setStatus(workspace ? state.NONE : state.NO_WORKSPACE);
  };

  // The workspace prompt's Cancel.
  const closePrompt = () => setStatus(state.NONE);

  // Download and open. The view's status changes are dropped once it has closed, but the host is
  // still asked to open a file whose download completes after that.
  async function download(target, specifier, headers) {
    setStatus(state.DOWNLOADING);
    try {
      const answer = await loggingOut.download(dispatch, target, specifier, headers);
      if (answer === LOGGED_OUT) return;
      const synced = dataListOf(answer);
      if (!synced) {
        showError(explainFailure(t, "download-failed", answer));
        return;
      }
      // An empty list: the workspace already has this revision; ask where it is.
      const located =
        synced.length > 0 ? answer : await loggingOut.fileStatus(dispatch, target, headers);
      if (located === LOGGED_OUT) return;
      const record = firstDataRecord(located);
      const clientFile = record && record.clientFile;
      if (typeof clientFile !== "string" || clientFile === "") {
        showError(explainFailure(t, "download-failed", record ?? located));
        return;
      }
      setStatus(state.NONE);
      // The host opens the file; the Versions tab follows it from here.
      shell.openPath(clientFile);
      dispatch(updateLocalFile(clientFile));
    } catch (error) {
      showError(explainFailure(t, "download-failed", error));
    }
  }

  const workspaceKey = workspace ? JSON.stringify([workspace.client, workspace.Root]) : "";
  useEffect(() => {
    if (!workspace) setStatus(state.NO_WORKSPACE);
    else download(file, HEAD_REVISION, workspaceHeaders(session, workspace));
    // A new cycle only for a different workspace.
  }, [workspaceKey]);

  return { status, errorMessage, showError, dismiss, closePrompt };
}
