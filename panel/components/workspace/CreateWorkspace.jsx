// The workspace prompt, shown when the asset's collection has no workspace on this computer: the
// user chooses a local folder and the sync agent creates a workspace for the collection's stream
// rooted there. Storing the new workspace starts the asset view's download cycle, which downloads
// the asset into it and opens it once. While the creation runs the prompt shows a busy sign; a
// creation that fails is handed to the asset view's error box, with why.
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { storage } from "uxp";
import { newWorkspaceHeaders } from "../../api/headers.js";
import { answerOrError, explainFailure, isSuccess } from "../../api/answers.js";
import { LOGGED_OUT, loggingOut } from "../../api/sessionExpiry.js";
import { workspaceName } from "../../domain/workspace.js";
import { useAppDispatch } from "../../store/hooks.js";
import { Loader } from "../shared/Loader.jsx";
import { PromptBox } from "./PromptBox.jsx";
import { useStoreFields } from "../../hooks/useStoreFields.js";

const STORE_FIELDS = [
  "damUrl",
  "user",
  "qzport",
  "qzcharset",
  "project_id",
  "repository_id",
  "stream",
];

export function CreateWorkspace({ onCancel, setSelectedWorkspace, onFailure }) {
  const { t } = useTranslation();
  const dispatch = useAppDispatch();
  const fields = useStoreFields(STORE_FIELDS);
  const [creating, setCreating] = useState(false);
  // Taken when the prompt is drawn.
  const name = workspaceName(fields, Date.now());

  async function chooseLocation() {
    const folder = await storage.localFileSystem.getFolder();
    if (folder === null || folder === undefined) return;
    const root = folder.nativePath;
    setCreating(true);
    const answer = await answerOrError(
      loggingOut.createWorkspace(
        dispatch,
        { name, root, stream: fields.stream },
        newWorkspaceHeaders(fields),
      ),
    );
    if (answer === LOGGED_OUT) return;
    setCreating(false);
    if (isSuccess(answer)) setSelectedWorkspace({ client: name, Root: root });
    else onFailure(explainFailure(t, "workspace-not-created", answer));
  }

  if (creating) return <Loader message={t("creating-workspace")} />;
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
