// The Versions tab of the asset view: the status box of the opened asset, from a save in the host
// to a new version on the server (./useSaveFollower.js, ./useUploadAndRevert.js), over the list of
// the asset's versions (./useVersionList.js), or why they could not be loaded.
import { useTranslation } from "react-i18next";
import styled from "styled-components";
import { versionPage } from "../../api/webPages.js";
import { formatRelative } from "../../domain/depotPath.js";
import { workspaceOf } from "../../domain/workspace.js";
import { isRecord } from "../../shared/isRecord.js";
import { SESSION_FIELDS, useStoreFields } from "../../hooks/useStoreFields.js";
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
import { useFileStatus } from "./useFileStatus.js";
import { NOT_ASKED, NOT_REGISTERED, useSaveFollower } from "./useSaveFollower.js";
import { ListBusy, ListFailure } from "../shared/ListNotices.jsx";
import { useUploadAndRevert } from "./useUploadAndRevert.js";
import { useVersionList } from "./useVersionList.js";
import { useListKeys } from "../../hooks/useListKeys.js";

const VersionList = styled.div`
  margin-top: 10px;
`;

const STORE_FIELDS = [
  ...SESSION_FIELDS,
  "company",
  "project_id",
  "repository_id",
  "file",
  "stream",
  "qzclient",
  "local_file",
];

// `watcher`: the workspace's file watcher (./useFileWatcher.js), which a look after a save may
// have to start again.
export function Versions({ watcher }) {
  const fields = useStoreFields(STORE_FIELDS);
  const workspace = workspaceOf(fields.qzclient);
  const pathBelowStream = formatRelative(fields.stream, fields.file);
  const view = useFileStatus();
  const list = useVersionList(fields, pathBelowStream, view.status);
  const { versions } = list;
  const follower = useSaveFollower(fields, workspace, view, watcher);
  const changes = useUploadAndRevert(fields, workspace, view);
  const { t } = useTranslation();
  const keys = useListKeys({
    name: t("versions-list"),
    count: versions.length,
    firstItem: versions[0],
    grid: true,
  });

  return (
    <div data-versions="">
      <StatusArea view={view} file={fields.file} follower={follower} changes={changes} />
      <VersionList>
        {list.loading ? <ListBusy /> : null}
        {list.failure ? <ListFailure message={list.failure} onRetry={list.retry} /> : null}
        <div {...keys.listProps}>
          {versions.map((version, index) => (
            <div
              key={isRecord(version) && version.id !== undefined ? version.id : index}
              {...keys.rowProps(index)}
            >
              <div {...keys.cellProps}>
                <Commit
                  id={version?.id}
                  name={versions.length - index}
                  description={version?.description}
                  author={version?.author}
                  date={version?.timestamp}
                  url={versionPage(fields, version?.id, pathBelowStream)}
                />
              </div>
            </div>
          ))}
        </div>
      </VersionList>
    </div>
  );
}

// The box for the file's status, if any.
function StatusArea({ view, file, follower, changes }) {
  const { t } = useTranslation();
  const { status } = view;
  switch (status.state) {
    case state.REFRESHING_CHANGES:
      return <Loader message={t("refreshing")} awaitsAgent={follower.locking} />;
    case NOT_REGISTERED:
    case NOT_ASKED:
      return (
        <NotRegistered
          failure={status.message}
          onCheckAgain={follower.checkAgain}
          onDismiss={view.reset}
        />
      );
    case state.UNSUBMITTED:
      return (
        <Unsubmitted
          handleSubmit={changes.upload}
          file={file}
          onRevert={changes.revert}
          multipleFiles={false}
        />
      );
    case state.SUBMITTING:
      return <Loader message={t("uploading")} />;
    case state.SUBMITTED:
      return <UploadSuccess />;
    case state.REVERTING:
      return <Loader message={t("reverting")} awaitsAgent />;
    case state.LOCKED:
      return <LockedFile />;
    case state.CHECKED_OUT_BY_OTHER:
      return <CheckedOutByOther user={status.otherUser} onClick={view.acknowledgeWarning} />;
    case state.RESOLVE:
      return (
        <Resolve
          files={status.files}
          onCancel={view.reset}
          setQZStatus={view.setStatus}
          onFailure={view.showError}
        />
      );
    case state.ERROR:
      return <ErrorBox message={view.errorMessage} onClick={view.reset} />;
    default:
      return null;
  }
}
