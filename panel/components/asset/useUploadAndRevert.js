// Upload and revert of the opened asset from the Versions tab. An upload refused because the file
// is out of date or merges are pending turns into the resolve prompt; any other failure shows the
// error box, saying what did not go through and why (the server's text where it gives one). A
// revert gives the file back to the host either way.
import { useTranslation } from "react-i18next";
import { shell } from "uxp";
import { versionsHeaders } from "../../api/headers.js";
import { errorText } from "../../api/errorText.js";
import { errorTextOf, explainFailure, isSuccess } from "../../api/answers.js";
import { LOGGED_OUT, loggingOut } from "../../api/sessionExpiry.js";
import { useAppDispatch } from "../../store/hooks.js";
import { state } from "../shared/state.js";

// Whether an upload's error text calls for the resolve step (exact case, as the server writes it).
function needsResolve(text) {
  return text.includes(errorText.OUTDATED) || text.includes(errorText.MERGES_PENDING);
}

// `fields` holds the store's session and asset fields, `workspace` the collection's workspace
// record (or undefined), `view` the tab's status (./useFileStatus.js).
export function useUploadAndRevert(fields, workspace, view) {
  const { t } = useTranslation();
  const dispatch = useAppDispatch();
  const headers = () => versionsHeaders(fields, workspace);

  async function upload(depotFile, description) {
    const files = [depotFile];
    view.setStatus({ state: state.SUBMITTING });
    let answer;
    try {
      answer = await loggingOut.upload(dispatch, files, description, headers());
    } catch (error) {
      view.showError(explainFailure(t, "upload-failed", error));
      return;
    }
    if (answer === LOGGED_OUT) return;
    if (isSuccess(answer)) {
      view.showNotice(state.SUBMITTED);
      return;
    }
    if (needsResolve(errorTextOf(answer))) view.setStatus({ state: state.RESOLVE, files });
    else view.showError(explainFailure(t, "upload-failed", answer));
  }

  async function revert(depotFile) {
    const localFile = fields.local_file;
    view.setStatus({ state: state.REVERTING });
    try {
      const answer = await loggingOut.revert(dispatch, [depotFile], [localFile], headers());
      if (answer === LOGGED_OUT) return;
      if (isSuccess(answer)) view.setStatus({ state: state.NONE });
      else view.showError(explainFailure(t, "revert-failed", answer));
    } catch (error) {
      view.showError(explainFailure(t, "revert-failed", error));
    } finally {
      // Either way the host gets the file back, reverted or as it was.
      shell.openPath(localFile);
    }
  }

  return { upload, revert };
}
