// The workspace prompt, shown when the asset's collection has no workspace on this computer: the
// user chooses a local folder, the sync agent creates a workspace for the collection's stream
// rooted there, and the asset is downloaded into it and opened.
import { useTranslation } from "react-i18next";
import { storage } from "uxp";
import { put } from "../../api/http.js";
import { api } from "../../api/endpoints.js";
import { getHeaders } from "../../api/headers.js";
import { HEAD_REVISION } from "../../api/operations.js";
import { PromptBox } from "./PromptBox.jsx";
import { useStoreFields } from "../../hooks/useStoreFields.js";

// The name of a new workspace: who, which project and collection, when, and "-ws".
export function workspaceName({ user, project_id, repository_id }, now) {
  return `${[user, project_id, repository_id, now].join("-")}-ws`;
}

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
  const { damUrl, user, qzport, qzcharset, stream, file } = fields;
  const headers = getHeaders({ damUrl, user, qzport, qzcharset });
  // Taken when the prompt is drawn.
  const name = workspaceName(fields, Date.now());

  async function chooseLocation() {
    const folder = await storage.localFileSystem.getFolder();
    if (folder === null || folder === undefined) return;
    const root = folder.nativePath;
    let reply;
    try {
      reply = await put({
        url: api.WORKSPACE,
        headers,
        body: JSON.stringify({ Client: name, Root: root, Stream: stream, Options: "allwrite" }),
      });
    } catch (error) {
      console.log("Workspace creation failed:", error);
      return;
    }
    if (reply === null || typeof reply !== "object" || reply.status !== "success") {
      console.log("Workspace creation refused:", reply);
      return;
    }
    setSelectedWorkspace({ client: name, Root: root });
    await getFile(file, HEAD_REVISION, { ...headers, "X-QZCLIENT": name, "X-QZROOT": root });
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
