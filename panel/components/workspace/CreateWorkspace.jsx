// The workspace prompt, shown when the asset's collection has no workspace on this computer: the
// user chooses a local folder and the sync agent creates a workspace for the collection's stream
// rooted there. Storing the new workspace starts the asset view's download cycle, which downloads
// the asset into it and opens it once. While the creation runs the prompt shows a busy sign; a
// creation that fails is handed to the asset view's error box, with why.
//
// A workspace is never made twice: before the folder is asked for, the agent is asked for the
// collection's workspaces, and one that exists (made by a creation whose answer was lost, or by
// another panel) is used instead; a creation still on its way is waited for, not sent again.
import { useEffect, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { storage } from "uxp";
import { newWorkspaceHeaders, sessionHeaders } from "../../api/headers.js";
import {
  answerOrError,
  collectionsOf,
  explainFailure,
  failureReason,
  isSuccess,
} from "../../api/answers.js";
import { LOGGED_OUT, loggingOut } from "../../api/sessionExpiry.js";
import { workspaceCreationKey } from "../../api/operations.js";
import { operationUnderWay } from "../../api/operationsUnderWay.js";
import { isWorkspace, workspaceName } from "../../domain/workspace.js";
import { useAppDispatch } from "../../store/hooks.js";
import { Loader } from "../shared/Loader.jsx";
import { PromptBox } from "./PromptBox.jsx";
import { useStoreFields } from "../../hooks/useStoreFields.js";

const STORE_FIELDS = [
  "damUrl",
  "user",
  "account_key",
  "qzport",
  "qzcharset",
  "project_id",
  "repository_id",
  "stream",
];

// The busy sign's stages: asking for the collection's workspaces, then creating one.
const LOOKING = "looking";
const CREATING = "creating";

export function CreateWorkspace({ onCancel, setSelectedWorkspace, onFailure }) {
  const { t } = useTranslation();
  const dispatch = useAppDispatch();
  const fields = useStoreFields(STORE_FIELDS);
  const [busy, setBusy] = useState(null);
  // A prompt that has closed hands nothing on: its collection may no longer be the store's.
  const shown = useRef(true);
  // Taken when the prompt is drawn.
  const name = workspaceName(fields, Date.now());

  // Creates the workspace, or joins its creation already on its way; stores it once created, or
  // says why not.
  async function create(workspace) {
    setBusy(CREATING);
    const answer = await answerOrError(
      loggingOut.createWorkspace(
        dispatch,
        { name: workspace.client, root: workspace.Root, stream: fields.stream },
        newWorkspaceHeaders(fields),
      ),
    );
    if (answer === LOGGED_OUT || !shown.current) return;
    setBusy(null);
    if (isSuccess(answer)) setSelectedWorkspace(workspace);
    else onFailure(explainFailure(t, "workspace-not-created", answer));
  }

  // A creation for this stream already on its way (sent before the prompt was last closed).
  useEffect(() => {
    const creation = operationUnderWay(workspaceCreationKey(fields.stream));
    if (creation) create({ client: creation.about.name, Root: creation.about.root });
    return () => {
      shown.current = false;
    };
  }, []);

  // The collection's workspace at the agent, undefined when it has none, or the failure to learn.
  async function existingWorkspace() {
    const answer = await answerOrError(
      loggingOut.collections(dispatch, {
        project: fields.project_id,
        headers: sessionHeaders(fields),
      }),
    );
    if (answer === LOGGED_OUT) return { loggedOut: true };
    const list = collectionsOf(answer);
    if (!list) return { failure: answer };
    const record = list.find((collection) => collection.name === fields.repository_id);
    const found = Array.isArray(record?.workspaces) ? record.workspaces.find(isWorkspace) : null;
    return { workspace: found ?? undefined };
  }

  async function chooseLocation() {
    if (busy) return;
    setBusy(LOOKING);
    const existing = await existingWorkspace();
    if (existing.loggedOut || !shown.current) return;
    setBusy(null);
    if (existing.failure !== undefined) {
      onFailure(`${t("workspace-not-created")} ${failureReason(t, existing.failure)}`);
      return;
    }
    if (existing.workspace) {
      setSelectedWorkspace(existing.workspace);
      return;
    }
    const folder = await storage.localFileSystem.getFolder();
    if (folder === null || folder === undefined || !shown.current) return;
    create({ client: name, Root: folder.nativePath });
  }

  if (busy === LOOKING) return <Loader message={t("looking-for-workspace")} />;
  if (busy === CREATING) return <Loader message={t("creating-workspace")} awaitsAgent />;
  return (
    <PromptBox title={t("choose-location")} message={t("choose-location-message")}>
      <sp-button variant="secondary" onClick={chooseLocation}>
        {t("choose-location")}
      </sp-button>
      <sp-button variant="primary" onClick={onCancel}>
        {t("cancel")}
      </sp-button>
    </PromptBox>
  );
}
