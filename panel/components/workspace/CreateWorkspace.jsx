// The workspace prompt, shown when the asset's collection has no workspace on this computer: the
// user chooses a local folder, the sync agent creates a workspace for the collection's stream
// rooted there, and the asset is downloaded into it and opened.
import { useTranslation } from "react-i18next";
import { storage } from "uxp";
import { firstDownloadHeaders, newWorkspaceHeaders } from "../../api/headers.js";
import { HEAD_REVISION, createWorkspace } from "../../api/operations.js";
import { isSuccess } from "../../api/answers.js";
import { workspaceName } from "../../domain/workspace.js";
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
  "file",
];

export function CreateWorkspace({ onClick, setSelectedWorkspace, getFile }) {
  const { t } = useTranslation();
  const fields = useStoreFields(STORE_FIELDS);
  // Taken when the prompt is drawn.
  const name = workspaceName(fields, Date.now());

  async function chooseLocation() {
    const folder = await storage.localFileSystem.getFolder();
    if (folder === null || folder === undefined) return;
    const root = folder.nativePath;
    let answer;
    try {
      answer = await createWorkspace(
        { name, root, stream: fields.stream },
        newWorkspaceHeaders(fields),
      );
    } catch (error) {
      console.warn("Workspace creation failed:", error);
      return;
    }
    if (!isSuccess(answer)) {
      console.warn("Workspace creation refused:", answer);
      return;
    }
    const workspace = { client: name, Root: root };
    setSelectedWorkspace(workspace);
    await getFile(fields.file, HEAD_REVISION, firstDownloadHeaders(fields, workspace));
  }

  return (
    <PromptBox title={t("choose-location")} message={t("choose-location-message")}>
      <sp-button variant="secondary" onClick={chooseLocation}>
        {t("choose-location")}
      </sp-button>
      <sp-button variant="primary" onClick={onClick}>
        {t("cancel")}
      </sp-button>
    </PromptBox>
  );
}
