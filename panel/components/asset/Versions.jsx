// The Versions tab of the asset view. It follows the opened asset from a save in the host to a new
// version on the server: after the host's save notice it polls the sync agent until the change is
// registered, locks the file and offers Upload or Revert; it warns about another user's edit or
// lock, turns an out-of-date upload into the resolve prompt, and lists the asset's versions.
import { useEffect, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import styled from "styled-components";
import { action, app } from "photoshop";
import { shell } from "uxp";
import { get, post } from "../../api/http.js";
import { api, getCommitsUrl } from "../../api/endpoints.js";
import { getDAMHeaders, getHeaders } from "../../api/headers.js";
import { getFstatInfo, lock, revert, submitFiles } from "../../api/operations.js";
import { errorText } from "../../api/errorText.js";
import { formatRelative } from "../../api/depotPath.js";
import { useAppDispatch } from "../../store/hooks.js";
import { state } from "../shared/state.js";
import { Loader } from "../shared/Loader.jsx";
import { Error as ErrorBox } from "../shared/Error.jsx";
import { Unsubmitted } from "../shared/Unsubmitted.jsx";
import { UploadSuccess } from "../shared/UploadSuccess.jsx";
import { Resolve } from "../workspace/Resolve.jsx";
import { LockedFile } from "./LockedFile.jsx";
import { CheckedOutByOther } from "./CheckedOutByOther.jsx";
import { NotRegistered } from "./NotRegistered.jsx";
import { Commit } from "./Commit.jsx";
import { MAX_TRIES, useStatusPoll } from "./useStatusPoll.js";
import { versionPage } from "./webLinks.js";
import {
  endSessionIfExpired,
  explainFailure,
  firstDataRecord,
  isFailure,
  isRecord,
  isSuccess,
} from "./syncAgentReply.js";
import { useStoreFields } from "../../hooks/useStoreFields.js";

export const SAVE_EVENT = "backgroundSaveCompleted";
const SAVE_EVENTS = [{ event: SAVE_EVENT }];
export const NOTICE_MS = 5000;

// The sync agent still had not registered a saved change after the last try of the status poll.
export const NOT_REGISTERED = "not-registered";

const VersionList = styled.div`
  margin-top: 10px;
`;

// The host's active document; a failure to read it counts as no document.
function activeDocumentPath() {
  try {
    return app.activeDocument.path;
  } catch {
    return null;
  }
}

const isIdle = (record) => record.state === state.NONE || record.state === state.SUBMITTED;

const STORE_FIELDS = [
  "damUrl",
  "company",
  "project_id",
  "repository_id",
  "file",
  "stream",
  "user",
  "account_key",
  "qzport",
  "qzcharset",
  "qzclient",
  "local_file",
];

export function Versions() {
  const { t } = useTranslation();
  const dispatch = useAppDispatch();
  const fields = useStoreFields(STORE_FIELDS);
  const {
    damUrl,
    project_id,
    repository_id,
    file,
    stream,
    user,
    account_key,
    qzport,
    qzcharset,
    qzclient,
    local_file,
  } = fields;

  const [qzstatus, setQzStatus] = useState({ state: state.NONE });
  const [commits, setCommits] = useState([]);
  const [errorMessage, setErrorMessage] = useState(undefined);
  const warningAcknowledged = useRef(false);
  const workspace = isRecord(qzclient) ? qzclient : undefined;

  const viewHeaders = getHeaders({
    damUrl,
    user,
    account_key,
    qzport,
    qzclient: workspace?.client,
    qzcharset,
  });
  const checkHeaders = {
    ...viewHeaders,
    "X-QZCLIENT": String(workspace?.client),
    "X-QZROOT": String(workspace?.Root),
  };
  const pathBelowStream = formatRelative(stream, file);

  const showError = (message) => {
    setErrorMessage(message);
    setQzStatus({ state: state.ERROR });
  };

  const reset = () => {
    warningAcknowledged.current = false;
    setErrorMessage(undefined);
    setQzStatus({ state: state.NONE });
  };

  const acknowledgeWarning = () => {
    warningAcknowledged.current = true;
    setQzStatus({ state: state.NONE });
  };

  async function fetchVersionList() {
    try {
      const reply = await get({
        url: getCommitsUrl(damUrl, project_id, repository_id, pathBelowStream),
        headers: getDAMHeaders({ account_key }),
      });
      if (isRecord(reply) && Array.isArray(reply.results)) setCommits(reply.results);
      else console.warn("The version list came without results:", reply);
    } catch (error) {
      console.warn("The version list could not be fetched:", error);
    }
  }

  async function checkDocument() {
    if (!workspace) return;
    const path = activeDocumentPath();
    if (!path) return;
    let reply;
    try {
      reply = await post({
        url: api.FSTAT,
        headers: checkHeaders,
        body: JSON.stringify({ files: [path] }),
      });
    } catch (error) {
      console.warn("The document check failed:", error);
      return;
    }
    if (isFailure(reply)) return;
    const record = firstDataRecord(reply);
    if (!record || record.depotFile !== file) return;
    // The check only moves an idle view; the status it finds keeps the record's other fields.
    setQzStatus((current) => {
      if (!isIdle(current)) return current;
      let next = current;
      if (record.action === "edit") {
        next = { ...next, state: state.UNSUBMITTED, depotFile: record.depotFile };
      }
      if (record.otherAction0 === "edit" && !warningAcknowledged.current) {
        const otherUser = String(record.otherOpen0 ?? "").split("@")[0];
        next = { ...next, state: state.CHECKED_OUT_BY_OTHER, otherUser };
      }
      return next;
    });
  }

  // Refresh on idle: one save listener while the view is open, re-registered after every status
  // change; an idle view fetches the versions and checks the active document.
  useEffect(() => {
    const onSave = (eventName) => {
      const path = activeDocumentPath();
      if (qzstatus.state !== state.NONE && qzstatus.state !== NOT_REGISTERED) return;
      if (path && path === local_file && eventName === SAVE_EVENT) {
        setQzStatus({ state: state.REFRESHING_CHANGES });
      }
    };
    action.addNotificationListener(SAVE_EVENTS, onSave);
    if (isIdle(qzstatus)) {
      fetchVersionList();
      checkDocument();
    }
    return () => action.removeNotificationListener(SAVE_EVENTS, onSave);
    // The requests read the store values of this drawing; only a status or local file change
    // calls for a new round.
  }, [qzstatus, local_file]);

  async function pollOnce(tryNumber) {
    let reply;
    try {
      reply = await getFstatInfo(file, viewHeaders);
    } catch (error) {
      console.warn("Status try failed:", error);
    }
    if (endSessionIfExpired(reply, dispatch)) return;
    const record = isSuccess(reply) ? firstDataRecord(reply) : undefined;
    if (record && record.action === "edit") {
      lock([file], viewHeaders).catch((error) => console.warn("Lock failed:", error));
      setQzStatus({ state: state.UNSUBMITTED });
    } else if (record && record.otherLock0) {
      setQzStatus({ state: state.LOCKED });
      setTimeout(() => setQzStatus({ state: state.NONE }), NOTICE_MS);
    } else if (tryNumber < MAX_TRIES) {
      console.log("Number of tries:", tryNumber + 1);
      console.log("Not reconciled yet.");
    } else {
      // The last try was undecided too: say so instead of spinning on.
      setQzStatus((current) =>
        current.state === state.REFRESHING_CHANGES ? { state: NOT_REGISTERED } : current,
      );
    }
  }
  useStatusPoll(qzstatus, qzstatus.state === state.REFRESHING_CHANGES, pollOnce);

  async function handleSubmit(depotFile, description) {
    const files = [depotFile];
    setQzStatus({ state: state.SUBMITTING });
    let reply;
    try {
      reply = await submitFiles(files, description, viewHeaders);
    } catch (error) {
      showError(explainFailure(t, "upload-failed", error));
      return;
    }
    if (endSessionIfExpired(reply, dispatch)) return;
    if (isSuccess(reply)) {
      setQzStatus({ state: state.SUBMITTED });
      setTimeout(() => setQzStatus({ state: state.NONE }), NOTICE_MS);
      return;
    }
    const error = isRecord(reply) && isRecord(reply.error) ? reply.error : undefined;
    if (!error) {
      showError(explainFailure(t, "upload-failed", reply));
      return;
    }
    const message = typeof error.message === "string" ? error.message : "";
    const text = error.qzmessage ? `${message} ${error.qzmessage}` : message;
    if (text.includes(errorText.OUTDATED) || text.includes(errorText.MERGES_PENDING)) {
      setQzStatus({ state: state.RESOLVE, files });
    } else {
      showError(text.trim() === "" ? undefined : text);
    }
  }

  async function handleRevert(depotFile) {
    const localFile = local_file;
    setQzStatus({ state: state.REVERTING });
    try {
      const reply = await revert([depotFile], [localFile], viewHeaders);
      endSessionIfExpired(reply, dispatch);
      if (isSuccess(reply)) setQzStatus({ state: state.NONE });
      else if (isRecord(reply)) showError(undefined);
      else showError(explainFailure(t, "revert-failed", reply));
    } catch (error) {
      showError(explainFailure(t, "revert-failed", error));
    } finally {
      // Either way the host gets the file back, reverted or as it was.
      shell.openPath(localFile);
    }
  }

  return (
    <div data-versions="">
      <StatusArea
        qzstatus={qzstatus}
        file={file}
        errorMessage={errorMessage}
        t={t}
        onSubmit={handleSubmit}
        onRevert={handleRevert}
        onReset={reset}
        onAcknowledge={acknowledgeWarning}
        onCheckAgain={() => setQzStatus({ state: state.REFRESHING_CHANGES })}
        setQzStatus={setQzStatus}
      />
      <VersionList>
        {commits.map((commit, index) => (
          <Commit
            key={isRecord(commit) && commit.id !== undefined ? commit.id : index}
            id={commit?.id}
            name={commits.length - index}
            description={commit?.description}
            author={commit?.author}
            date={commit?.timestamp}
            url={versionPage(fields, commit?.id, pathBelowStream)}
          />
        ))}
      </VersionList>
    </div>
  );
}

function StatusArea({
  qzstatus,
  file,
  errorMessage,
  t,
  onSubmit,
  onRevert,
  onReset,
  onAcknowledge,
  onCheckAgain,
  setQzStatus,
}) {
  switch (qzstatus.state) {
    case state.REFRESHING_CHANGES:
      return <Loader message={t("refreshing")} />;
    case NOT_REGISTERED:
      return <NotRegistered onCheckAgain={onCheckAgain} onDismiss={onReset} />;
    case state.UNSUBMITTED:
      return (
        <Unsubmitted
          handleSubmit={onSubmit}
          file={file}
          onRevert={onRevert}
          multipleFiles={false}
        />
      );
    case state.SUBMITTING:
      return <Loader message={t("uploading")} />;
    case state.SUBMITTED:
      return <UploadSuccess />;
    case state.REVERTING:
      return <Loader message={t("reverting")} />;
    case state.LOCKED:
      return <LockedFile />;
    case state.CHECKED_OUT_BY_OTHER:
      return <CheckedOutByOther user={qzstatus.otherUser} onClick={onAcknowledge} />;
    case state.RESOLVE:
      return <Resolve files={qzstatus.files} onCancel={onReset} setQZStatus={setQzStatus} />;
    case state.ERROR:
      return <ErrorBox message={errorMessage} onClick={onReset} />;
    default:
      return null;
  }
}
