// Where the user is in the browser (project, collection, folder) and what the browser shows there:
// the project's collections, the folder's entries and the files opened in the collection's
// workspace, with the operations that move between them.
//
// Requests are never cancelled. Each kind of answer carries the number of its request, and only
// the newest request of that kind (one that no move has made stale since) may change the view:
// a slow answer for a project, collection or folder that the user has left is dropped. Moving to
// another folder empties the listing at once, so a slow or failing listing never shows the
// previous folder's rows as the new folder's contents. A list that could not be loaded (the
// collections, the folder's entries, the changed files) says why in place of its rows, with a way
// to ask again; an expired session ends it.
import { useEffect, useMemo, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { getDAMHeaders, sessionHeaders, workspaceHeaders } from "../../api/headers.js";
import { reconcile } from "../../api/operations.js";
import { apiHealthCheck } from "../../api/apiHealthCheck.js";
import {
  Service,
  answerOrError,
  answerOrNothing,
  collectionsOf,
  dataListOf,
  explainFailure,
} from "../../api/answers.js";
import { LOGGED_OUT, loggingOut } from "../../api/sessionExpiry.js";
import { isWorkspace } from "../../domain/workspace.js";
import { isRecord } from "../../shared/isRecord.js";
import {
  clearCollection,
  clearProject,
  updateCurrentFileInfo,
  updateProjectId,
  updateRepositoryId,
} from "../../store/actions.js";
import { collectionNameOf } from "./Collections.jsx";

// The state of the current folder's listing.
export const Listing = {
  LOADING: "loading",
  LISTED: "listed",
  FAILED: "failed",
};

function childrenOf(answer) {
  return isRecord(answer) && Array.isArray(answer.children) ? answer.children : null;
}

export function useCollectionBrowser(session, dispatch) {
  const { t } = useTranslation();
  const { damUrl, account_key, project_id, repository_id, qzclient } = session;
  const [selectedProject, setSelectedProject] = useState(project_id);
  const [selectedCollection, setSelectedCollection] = useState(repository_id);
  const [collections, setCollections] = useState([]);
  const [collectionLoading, setCollectionLoading] = useState(false);
  const [createdBy, setCreatedBy] = useState("");
  const [files, setFiles] = useState([]);
  const [openedFiles, setOpenedFiles] = useState([]);
  // The collection's changed files are on their way (or the reconcile before them).
  const [openedLoading, setOpenedLoading] = useState(false);
  const [noAssets, setNoAssets] = useState(false);
  const [listing, setListing] = useState(Listing.LISTED);
  const [dir, setDir] = useState("");
  // Why each list could not be loaded, or null.
  const [failures, setFailures] = useState({ collections: null, listing: null, opened: null });
  const failed = (list, text) => setFailures((current) => ({ ...current, [list]: text }));

  // Numbers of the newest request of each kind; a move raises the ones it makes stale.
  const newest = useRef({ collections: 0, listing: 0, opened: 0, collectionChoice: 0, place: 0 });
  const next = (kind) => ++newest.current[kind];
  const isNewest = (kind, number) => newest.current[kind] === number;
  const invalidate = (...kinds) => kinds.forEach(next);

  // What async work reads when it completes: the newest session and place, not those of the
  // drawing in which it started.
  const latest = useRef();
  latest.current = { session, selectedProject, selectedCollection, dir, files };

  // `preview`: the folder's rows are shown while its listing arrives (a folder can hold thousands
  // of entries), for a folder whose rows are not shown yet. A listing that then fails takes them
  // away again.
  async function getFiles({ preview = false } = {}) {
    const {
      session: current,
      selectedProject: project,
      selectedCollection: collection,
      dir: folder,
    } = latest.current;
    if (!current.damUrl || !project || !collection) return;
    const number = next("listing");
    setListing(Listing.LOADING);
    failed("listing", null);
    let previewed = false;
    const showSoFar = (entries) => {
      if (!isNewest("listing", number)) return;
      previewed = true;
      setFiles(entries);
    };
    const answer = await answerOrError(
      loggingOut.folderListing(dispatch, {
        damUrl: current.damUrl,
        headers: getDAMHeaders(current),
        project,
        collection,
        path: folder,
        onEntriesSoFar: preview ? showSoFar : undefined,
      }),
    );
    if (answer === LOGGED_OUT || !isNewest("listing", number)) return;
    const children = childrenOf(answer);
    if (children === null) {
      if (previewed) setFiles([]);
      setListing(Listing.FAILED);
      failed("listing", explainFailure(t, "folder-not-listed", answer, Service.DAM));
      return;
    }
    setListing(Listing.LISTED);
    setFiles(children);
    setNoAssets(children.length === 0);
  }

  async function getOpenedFiles(workspace) {
    const number = next("opened");
    failed("opened", null);
    setOpenedLoading(true);
    const answer = await answerOrError(
      loggingOut.openedFiles(dispatch, workspaceHeaders(latest.current.session, workspace)),
    );
    if (answer === LOGGED_OUT || !isNewest("opened", number)) return;
    setOpenedLoading(false);
    const opened = dataListOf(answer);
    if (opened) setOpenedFiles(opened);
    else failed("opened", explainFailure(t, "changed-files-not-loaded", answer));
  }

  async function loadCollections(project) {
    const number = next("collections");
    setCollectionLoading(true);
    failed("collections", null);
    const answer = await answerOrError(
      loggingOut.collections(dispatch, {
        project,
        headers: sessionHeaders(latest.current.session),
      }),
    );
    if (answer === LOGGED_OUT || !isNewest("collections", number)) return;
    setCollectionLoading(false);
    const list = collectionsOf(answer);
    setCollections(list ?? []);
    if (!list) failed("collections", explainFailure(t, "collections-not-loaded", answer));
  }

  // A chosen project lists its collections, with a check of the sync agent beside it.
  useEffect(() => {
    if (!account_key || !selectedProject) return;
    apiHealthCheck(dispatch);
    loadCollections(selectedProject);
  }, [selectedProject]);

  // The listing rule: a new collection or folder is listed, and its opened files asked for when
  // the store holds a workspace.
  useEffect(() => {
    setNoAssets(false);
    if (!account_key || !damUrl || !selectedProject || !selectedCollection) return;
    setFiles([]);
    getFiles({ preview: true });
    if (isWorkspace(qzclient)) getOpenedFiles(qzclient);
  }, [selectedCollection, dir]);

  const filteredFiles = useMemo(() => {
    if (openedFiles.length === 0) return files;
    const opened = new Set(openedFiles.map((record) => record.depotFile));
    return files.filter((entry) => !opened.has(entry.depot_path));
  }, [files, openedFiles]);

  function handleProjectClick(event) {
    const project = event.currentTarget.id;
    invalidate("place");
    setSelectedProject(project);
    dispatch(updateProjectId(project));
  }

  async function handleCollectionClick(event) {
    // Read from the card at once: the event's current target is gone after the first await.
    const stream = event.currentTarget.id;
    const name = collectionNameOf(event.currentTarget);
    const choice = next("collectionChoice");
    invalidate("place", "opened");
    setSelectedCollection(name);
    setOpenedFiles([]);
    failed("opened", null);
    const record = collections.find((collection) => collection.name === name);
    const workspaces = record && Array.isArray(record.workspaces) ? record.workspaces : [];
    const creator = record ? record.created_by : undefined;
    setCreatedBy(creator ?? "");
    const workspace = workspaces[0];
    setOpenedLoading(Boolean(workspace));
    if (workspace) {
      const headers = workspaceHeaders(latest.current.session, workspace);
      // The reconcile's answer is not read; it only has to finish before the opened files.
      await answerOrNothing(reconcile(headers), "The workspace reconcile");
      if (!isNewest("collectionChoice", choice)) return;
      await getOpenedFiles(workspace);
      if (!isNewest("collectionChoice", choice)) return;
    }
    dispatch(
      updateRepositoryId({
        repository_id: name,
        stream,
        stream_creator: creator,
        workspaces,
        qzclient: workspace ?? "",
      }),
    );
  }

  function handleFolderClick(entry) {
    invalidate("place");
    setDir(entry.path);
  }

  async function handleAssetClick(entry) {
    const place = newest.current.place;
    await apiHealthCheck(dispatch);
    // A file picked just before the user moved elsewhere is not opened over the new place.
    if (newest.current.place !== place) return;
    dispatch(
      updateCurrentFileInfo({
        file: entry.depot_path,
        file_name: entry.name,
        tags: entry.tags,
        comments: entry.all_comments,
        head_changelist: entry.ref,
      }),
    );
  }

  function handleBack() {
    invalidate("place", "listing", "opened", "collectionChoice");
    setSelectedCollection("");
    setFiles([]);
    setOpenedFiles([]);
    setOpenedLoading(false);
    setDir("");
    dispatch(clearCollection());
  }

  function handleHome() {
    invalidate("place", "listing", "opened", "collectionChoice", "collections");
    setSelectedProject("");
    setSelectedCollection("");
    setCollections([]);
    setCollectionLoading(false);
    setFiles([]);
    setOpenedFiles([]);
    setOpenedLoading(false);
    setDir("");
    dispatch(clearProject());
  }

  // After an upload or revert of all changed files: the opened files and the folder anew.
  function refresh() {
    const workspace = latest.current.session.qzclient;
    if (isWorkspace(workspace)) getOpenedFiles(workspace);
    getFiles();
  }

  return {
    selectedProject,
    selectedCollection,
    collections,
    collectionLoading,
    createdBy,
    files,
    openedFiles,
    openedLoading,
    filteredFiles,
    noAssets,
    listing,
    failures,
    dir,
    retryCollections: () => loadCollections(latest.current.selectedProject),
    retryListing: () => getFiles({ preview: latest.current.files.length === 0 }),
    retryOpenedFiles: () => getOpenedFiles(latest.current.session.qzclient),
    handleProjectClick,
    handleCollectionClick,
    handleFolderClick,
    handleAssetClick,
    handleBack,
    handleHome,
    refresh,
  };
}
