// The opened-files section at the top of a collection's contents: the files changed, added or
// deleted in the collection's workspace, with one action to upload them all as one change and one
// to revert them all. Shown only while there are such files.
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { useStoreFields } from "../../hooks/useStoreFields.js";
import { openedFilesHeaders } from "../../api/headers.js";
import { answerOrError, explainFailure, isSuccess } from "../../api/answers.js";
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
import { useListKeys } from "../../hooks/useListKeys.js";

export function OpenedFilesComponent({ files, allFiles, onClick, refresh }) {
  const { t } = useTranslation();
  const dispatch = useAppDispatch();
  const session = useStoreFields(["user", "qzport", "qzclient", "qzcharset"]);
  const [status, setStatus] = useState({ state: state.UNSUBMITTED });
  const entryOf = (record) =>
    allFiles.find((candidate) => candidate.depot_path === record.depotFile);
  // Only a file being edited that the folder lists opens in the asset view.
  const opens = (record) => record.action === "edit" && entryOf(record) !== undefined;
  const keys = useListKeys({
    name: t("changed-files-list"),
    count: files.length,
    firstItem: files[0],
    isOpenable: (index) => opens(files[index]),
  });

  if (files.length === 0) return null;

  const workspace = workspaceOf(session.qzclient);
  const headers = () => openedFilesHeaders(session, workspace);

  // Runs an upload or revert of all files: `busy` while it runs, `done` and a refresh after a
  // success. Whatever else than a success or an expired login comes back is shown in the error
  // box, saying what failed (`failedKey`) and why, and the files stay listed.
  async function changeAll(busy, done, failedKey, send) {
    setStatus({ state: busy });
    const answer = await answerOrError(send());
    if (answer === LOGGED_OUT) return;
    if (!isSuccess(answer)) {
      setStatus({ state: state.ERROR, message: explainFailure(t, failedKey, answer) });
      return;
    }
    setStatus({ state: done });
    refresh();
  }

  const depotFiles = files.map((record) => record.depotFile);

  const uploadAll = (file, description) =>
    changeAll(state.SUBMITTING, state.SUBMITTED, "upload-failed", () =>
      loggingOut.upload(dispatch, depotFiles, description, headers()),
    );

  const revertAll = () => {
    const root = workspace ? String(workspace.Root) : "";
    const localFiles = files.map((record) => localPathOf(root, record));
    return changeAll(state.REVERTING, state.UNSUBMITTED, "revert-failed", () =>
      loggingOut.revert(dispatch, depotFiles, localFiles, headers()),
    );
  };

  function panel() {
    switch (status.state) {
      case state.SUBMITTING:
        return <Loader message={t("uploading")} />;
      case state.REVERTING:
        return <Loader message={t("reverting")} awaitsAgent />;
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
      <div {...keys.listProps}>
        {files.map((record, index) => {
          const entry = entryOf(record);
          return (
            <div key={record.depotFile} {...keys.rowProps(index)}>
              <File
                name={pathInWorkspace(record)}
                thumbnail={entry ? entry.thumbnail_url : undefined}
                status={record.action}
                color={statusColorOf(record.action)}
                onClick={opens(record) ? () => onClick(entry) : undefined}
              />
            </div>
          );
        })}
      </div>
    </div>
  );
}
