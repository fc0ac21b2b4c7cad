// The opened-files section at the top of a collection's contents: the files changed, added or
// deleted in the collection's workspace, with one action to upload them all as one change and one
// to revert them all. Shown only while there are such files.
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { useStoreFields } from "../../hooks/useStoreFields.js";
import { openedFilesHeaders } from "../../api/headers.js";
import { answerOrNothing, errorTextOf, isSuccess } from "../../api/answers.js";
import { LOGGED_OUT, loggingOut } from "../../api/sessionExpiry.js";
import { localPathOf, pathInWorkspace, workspaceOf } from "../../domain/workspace.js";
import { useAppDispatch } from "../../store/hooks.js";
import { statusColorOf } from "../shared/fileStatusColor.js";
import { state } from "../shared/state.js";
import { Unsubmitted } from "../shared/Unsubmitted.jsx";
import { Loader } from "../shared/Loader.jsx";
import { UploadSuccess } from "../shared/UploadSuccess.jsx";
import { Error as ErrorBox } from "../shared/Error.jsx";
import { File } from "./File.jsx";

export function OpenedFilesComponent({ files, allFiles, onClick, refresh }) {
  const { t } = useTranslation();
  const dispatch = useAppDispatch();
  const session = useStoreFields(["user", "qzport", "qzclient", "qzcharset"]);
  const [status, setStatus] = useState({ state: state.UNSUBMITTED });

  if (files.length === 0) return null;

  const workspace = workspaceOf(session.qzclient);
  const headers = () => openedFilesHeaders(session, workspace);

  // Whatever else than a success or an expired login comes back is shown in the error box, and
  // the files stay listed.
  function fail(answer) {
    setStatus({ state: state.ERROR, message: errorTextOf(answer) });
  }

  async function uploadAll(file, description) {
    setStatus({ state: state.SUBMITTING });
    const depotFiles = files.map((record) => record.depotFile);
    const answer = await answerOrNothing(
      loggingOut.upload(dispatch, depotFiles, description, headers()),
      "Uploading all changed files",
    );
    if (answer === LOGGED_OUT) return;
    if (isSuccess(answer)) {
      setStatus({ state: state.SUBMITTED });
      refresh();
    } else {
      fail(answer);
    }
  }

  async function revertAll() {
    setStatus({ state: state.REVERTING });
    const root = workspace ? String(workspace.Root) : "";
    const depotFiles = files.map((record) => record.depotFile);
    const localFiles = files.map((record) => localPathOf(root, record));
    const answer = await answerOrNothing(
      loggingOut.revert(dispatch, depotFiles, localFiles, headers()),
      "Reverting all changed files",
    );
    if (answer === LOGGED_OUT) return;
    if (isSuccess(answer)) {
      setStatus({ state: state.UNSUBMITTED });
      refresh();
    } else {
      fail(answer);
    }
  }

  function panel() {
    switch (status.state) {
      case state.SUBMITTING:
        return <Loader message={t("uploading")} />;
      case state.REVERTING:
        return <Loader message={t("reverting")} />;
      case state.SUBMITTED:
        return <UploadSuccess />;
      case state.ERROR:
        return (
          <ErrorBox
            message={status.message}
            onClick={() => setStatus({ state: state.UNSUBMITTED })}
          />
        );
      default:
        return <Unsubmitted multipleFiles handleSubmit={uploadAll} onRevert={revertAll} />;
    }
  }

  return (
    <div data-section="opened-files">
      {panel()}
      {files.map((record) => {
        const entry = allFiles.find((candidate) => candidate.depot_path === record.depotFile);
        const name = pathInWorkspace(record);
        const opens = record.action === "edit" && entry !== undefined;
        return (
          <File
            key={record.depotFile}
            name={name}
            thumbnail={entry ? entry.thumbnail_url : undefined}
            status={record.action}
            color={statusColorOf(record.action)}
            onClick={opens ? () => onClick(entry) : undefined}
          />
        );
      })}
    </div>
  );
}
