// The opened-files section at the top of a collection's contents: the files changed, added or
// deleted in the collection's workspace, with one action to upload them all as one change and one
// to revert them all. Shown only while there are such files.
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { useStoreFields } from "../../hooks/useStoreFields.js";
import { revert, submitFiles } from "../../api/operations.js";
import { answerOrNothing } from "../../api/answerOrNothing.js";
import { formatRelative } from "../../api/depotPath.js";
import { statusColorOf } from "../../api/fileStatusColor.js";
import { state } from "../shared/state.js";
import { Unsubmitted } from "../shared/Unsubmitted.jsx";
import { Loader } from "../shared/Loader.jsx";
import { UploadSuccess } from "../shared/UploadSuccess.jsx";
import { Error as ErrorBox } from "../shared/Error.jsx";
import { File } from "./File.jsx";
import { isWorkspace, sectionWorkspaceHeaders } from "./workspaceHeaders.js";

// The path of an opened file within its workspace: its client file without "//<workspace>/".
export function pathInWorkspace(record) {
  return formatRelative(`//${record.client}`, String(record.clientFile ?? ""));
}

// The local path of an opened file: the workspace root, a "/" unless the root already ends in
// a separator, and the path within the workspace.
export function localPathOf(root, record) {
  const separator = /[/\\]$/.test(root) ? "" : "/";
  return `${root}${separator}${pathInWorkspace(record)}`;
}

// The error text of a failed answer: the message and, where given, the version-control message.
function errorTextOf(answer) {
  const error = answer && typeof answer === "object" ? answer.error : undefined;
  if (!error || typeof error !== "object") return "";
  const message = error.message ? String(error.message) : "";
  return error.qzmessage ? `${message} ${error.qzmessage}`.trim() : message;
}

export function OpenedFilesComponent({ files, allFiles, onClick, refresh, handleErrors }) {
  const { t } = useTranslation();
  const session = useStoreFields(["user", "qzport", "qzclient", "qzcharset"]);
  const [status, setStatus] = useState({ state: state.UNSUBMITTED });

  if (files.length === 0) return null;

  const headers = () =>
    isWorkspace(session.qzclient) ? sectionWorkspaceHeaders(session, session.qzclient) : {};

  // Whatever else than a success or an expired login comes back is shown in the error box, and
  // the files stay listed.
  function fail(answer) {
    setStatus({ state: state.ERROR, message: errorTextOf(answer) });
  }

  async function uploadAll(file, description) {
    setStatus({ state: state.SUBMITTING });
    const depotFiles = files.map((record) => record.depotFile);
    const answer = await answerOrNothing(
      submitFiles(depotFiles, description, headers()),
      "Uploading all changed files",
    );
    if (handleErrors(answer)) return;
    if (answer && answer.status === "success") {
      setStatus({ state: state.SUBMITTED });
      refresh();
    } else {
      fail(answer);
    }
  }

  async function revertAll() {
    setStatus({ state: state.REVERTING });
    const root = isWorkspace(session.qzclient) ? String(session.qzclient.Root) : "";
    const depotFiles = files.map((record) => record.depotFile);
    const localFiles = files.map((record) => localPathOf(root, record));
    const answer = await answerOrNothing(
      revert(depotFiles, localFiles, headers()),
      "Reverting all changed files",
    );
    if (handleErrors(answer)) return;
    if (answer && answer.status === "success") {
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
