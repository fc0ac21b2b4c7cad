// The asset view: one file of a collection. On display it makes sure the asset is in a local
// workspace and open in the host (offering to create a workspace where the collection has none),
// keeps the sync agent's file watcher running for that workspace, and shows the asset's collection,
// tags, comments and versions. Back returns to the projects browser; the menu logs out.
import { useEffect, useState } from "react";
import { useTranslation } from "react-i18next";
import styled from "styled-components";
import { shell } from "uxp";
import { get, post } from "../../api/http.js";
import { api } from "../../api/endpoints.js";
import { getHeaders } from "../../api/headers.js";
import { getFstatInfo, HEAD_REVISION, syncFile } from "../../api/operations.js";
import { useAppDispatch } from "../../store/hooks.js";
import { state as fileStatus } from "../shared/state.js";
import { Loader } from "../shared/Loader.jsx";
import { Error as ErrorBox } from "../shared/Error.jsx";
import { CreateWorkspace } from "../workspace/CreateWorkspace.jsx";
import { BackArrowIcon } from "../../icons/BackArrowIcon.jsx";
import { KebabMenu } from "./KebabMenu.jsx";
import { ShowAllTags } from "./ShowAllTags.jsx";
import { Comments } from "./Comments.jsx";
import { Versions } from "./Versions.jsx";
import { ExternalLink } from "./ExternalLink.jsx";
import { collectionPage, projectPage } from "./webLinks.js";
import {
  explainFailure,
  firstDataRecord,
  isFailure,
  isRecord,
  isSuccess,
} from "./syncAgentReply.js";
import { useStoreFields } from "../../hooks/useStoreFields.js";

// The statuses of the asset view; it enters only none, no-workspace, syncing and error itself.
export const state = {
  UNSUBMITTED: fileStatus.UNSUBMITTED,
  NOT_SYNCED: fileStatus.NOT_SYNCED,
  CHECKED_OUT_BY_OTHER: fileStatus.CHECKED_OUT_BY_OTHER,
  SYNCED: fileStatus.SYNCED,
  NO_WORKSPACE: fileStatus.NO_WORKSPACE,
  RESOLVE: fileStatus.RESOLVE,
  ERROR: fileStatus.ERROR,
  DOWNLOADING: fileStatus.DOWNLOADING,
  SUBMITTING: fileStatus.SUBMITTING,
  NONE: fileStatus.NONE,
};

export const COMMENTS_TAB = "Comments";
export const VERSIONS_TAB = "Versions";
const TAGS_SHOWN_FOLDED = 5;

const Header = styled.div`
  display: flex;
  flex-direction: row;
  align-items: center;
  justify-content: space-between;
  gap: 8px;
`;

const Title = styled.div`
  display: flex;
  flex-direction: row;
  align-items: center;
  gap: 6px;
  min-width: 0;

  > sp-action-button {
    flex: none;
    max-width: 32px;
    max-height: 32px;
  }
`;

const FileName = styled.span`
  font-size: 18px;
  font-weight: 500;
  color: var(--uxp-host-text-color);
  overflow-wrap: anywhere;
`;

const Facts = styled.div`
  display: flex;
  flex-direction: row;
  gap: 150px;
  margin-top: 8px;
`;

const Fact = styled.div`
  display: flex;
  flex-direction: column;
  margin-top: 8px;
  min-width: 0;
  color: var(--uxp-host-text-color);
  font-size: var(--uxp-host-font-size);

  > .label {
    color: rgb(162, 162, 162);
    font-size: var(--uxp-host-font-size-smaller);
    margin-bottom: 2px;
  }
  > .value {
    display: flex;
    align-items: center;
    gap: 4px;
    overflow-wrap: anywhere;
  }
`;

const TagRow = styled.div`
  margin: 10px 0;
`;

const TabBar = styled.div`
  display: flex;
  flex-direction: row;
  gap: 15px;
  margin-top: 16px;
  border-bottom: 2px solid gray;
`;

const Tab = styled.div`
  padding: 6px 0;
  cursor: pointer;
  font-size: var(--uxp-host-font-size);
  color: ${({ $active }) => ($active ? "var(--uxp-host-text-color)" : "rgb(162, 162, 162)")};
  border-bottom: 2px solid
    ${({ $active }) => ($active ? "var(--uxp-host-text-color)" : "transparent")};
  margin-bottom: -2px;

  &:hover {
    color: white;
  }
`;

const asText = (value) => (value === undefined || value === null ? "" : String(value));

// The collection's stored workspace, or undefined when it has none.
const workspaceOf = (qzclient) => (isRecord(qzclient) ? qzclient : undefined);

const STORE_FIELDS = [
  "damUrl",
  "company",
  "project_id",
  "repository_id",
  "file",
  "file_name",
  "tags",
  "stream_creator",
  "user",
  "account_key",
  "qzport",
  "qzcharset",
  "qzclient",
];

export function Main() {
  const { t } = useTranslation();
  const dispatch = useAppDispatch();
  const fields = useStoreFields(STORE_FIELDS);
  const { damUrl, user, account_key, qzport, qzcharset, qzclient, file, file_name } = fields;
  const workspace = workspaceOf(qzclient);

  const [selectedTab, setSelectedTab] = useState(VERSIONS_TAB);
  const [qzStatus, setQzStatus] = useState({ state: state.NONE });
  const [errorMessage, setErrorMessage] = useState(undefined);

  const headers = {
    ...getHeaders({ damUrl, user, account_key, qzport, qzcharset }),
    "X-QZCLIENT": String(workspace?.client),
    "X-QZROOT": String(workspace?.Root),
  };

  const showError = (message) => {
    setErrorMessage(message);
    setQzStatus({ state: state.ERROR });
  };

  const dismissError = () => {
    setErrorMessage(undefined);
    setQzStatus({ state: state.NONE });
  };

  // Asks the host to open the file, then remembers it as the file the Versions tab follows.
  function openPath(path) {
    shell.openPath(path);
    dispatch({ type: "updateLocalFile", payload: { local_file: path } });
  }

  function opened(path) {
    setQzStatus({ state: state.NONE });
    openPath(path);
  }

  // Download and open. The view's status changes are dropped once it has closed, but the host is
  // still asked to open a file whose download completes after that.
  async function getFile(target, specifier, requestHeaders) {
    setQzStatus({ state: state.DOWNLOADING });
    try {
      const reply = await syncFile(target, specifier, requestHeaders);
      if (isFailure(reply)) {
        showError(isRecord(reply.error) ? asText(reply.error.message) || undefined : undefined);
        return;
      }
      if (!isSuccess(reply) || !Array.isArray(reply.data)) {
        showError(explainFailure(t, "download-failed", reply));
        return;
      }
      // An empty list: the workspace already has this revision; ask where it is.
      const record =
        reply.data.length > 0
          ? firstDataRecord(reply)
          : firstDataRecord(await getFstatInfo(target, requestHeaders));
      const clientFile = record && record.clientFile;
      if (typeof clientFile !== "string" || clientFile === "") {
        showError(explainFailure(t, "download-failed", record));
        return;
      }
      opened(clientFile);
    } catch (error) {
      showError(explainFailure(t, "download-failed", error));
    }
  }

  // The workspace cycle: on display and on every change of workspace, end the previous cycle's
  // watcher, then download and open the asset and start the watcher for the workspace.
  const workspaceKey = workspace ? JSON.stringify([workspace.client, workspace.Root]) : "";
  useEffect(() => {
    const cycleHeaders = headers;
    if (!workspace) setQzStatus({ state: state.NO_WORKSPACE });
    else {
      getFile(file, HEAD_REVISION, cycleHeaders);
      startWatcher(cycleHeaders, { qzport, user, client: workspace.client });
    }
    return () => stopWatcher(cycleHeaders);
    // A new cycle only for a different workspace; each cycle keeps the headers it started with.
  }, [workspaceKey]);

  const links = { damUrl, company: fields.company, project_id: fields.project_id };
  const collectionLinks = { ...links, repository_id: fields.repository_id };

  return (
    <div data-asset-view="" data-screen="asset">
      <Header>
        <Title>
          <sp-action-button
            quiet
            id="back-button"
            label="Back"
            onClick={() => dispatch({ type: "clearAsset" })}
          >
            <BackArrowIcon slot="icon" />
          </sp-action-button>
          <FileName id="file-name">{asText(file_name)}</FileName>
        </Title>
        <KebabMenu />
      </Header>
      <Facts>
        <Fact>
          <span className="label">Created by</span>
          <span className="value">{asText(fields.stream_creator)}</span>
        </Fact>
        <Fact>
          <span className="label">Project</span>
          <span className="value">
            {asText(fields.project_id)} <ExternalLink href={projectPage(links)} top />
          </span>
        </Fact>
      </Facts>
      <Fact>
        <span className="label">Collection</span>
        <span className="value">
          {asText(fields.repository_id)} <ExternalLink href={collectionPage(collectionLinks)} top />
        </span>
      </Fact>
      <TagRow>
        <ShowAllTags tags={fields.tags} initial={TAGS_SHOWN_FOLDED} />
      </TagRow>
      <StatusArea
        qzStatus={qzStatus}
        errorMessage={errorMessage}
        t={t}
        onCancel={dismissError}
        onDismissError={dismissError}
        setSelectedWorkspace={(chosen) =>
          dispatch({ type: "updateQZCLIENT", payload: { qzclient: chosen } })
        }
        getFile={getFile}
      />
      <TabBar>
        {[COMMENTS_TAB, VERSIONS_TAB].map((tab) => (
          <Tab
            key={tab}
            id={`${tab.toLowerCase()}-tab`}
            $active={selectedTab === tab}
            onClick={() => setSelectedTab(tab)}
          >
            {tab}
          </Tab>
        ))}
      </TabBar>
      {selectedTab === COMMENTS_TAB ? <Comments /> : <Versions />}
    </div>
  );
}

function StatusArea({ qzStatus, errorMessage, t, onCancel, onDismissError, ...prompt }) {
  switch (qzStatus.state) {
    case state.NO_WORKSPACE:
      return <CreateWorkspace onClick={onCancel} {...prompt} />;
    case state.DOWNLOADING:
      return <Loader message={t("downloading")} />;
    case state.ERROR:
      return <ErrorBox message={errorMessage} onClick={onDismissError} />;
    default:
      return null;
  }
}

// Reads the workspace's configuration and writes one where the sync agent has none, then starts
// the file watcher. Nothing here is shown: the watcher only helps the change reach the agent.
async function startWatcher(headers, { qzport, user, client }) {
  try {
    const config = await get({ url: api.CONFIG, headers });
    if (isFailure(config)) {
      const content = [`QZPORT=${qzport}`, `QZUSER=${user}`, `QZCLIENT=${client}`].join("\n");
      await post({ url: api.CONFIG, headers, body: JSON.stringify({ content }) });
    }
    await post({ url: api.WATCH, headers });
  } catch (error) {
    console.warn("The file watcher could not be started:", error);
  }
}

function stopWatcher(headers) {
  post({ url: api.UNWATCH, headers }).catch((error) =>
    console.warn("The file watcher could not be stopped:", error),
  );
}
