// The resolve prompt, shown after an upload was refused because the file is out of date or merges
// are pending: keep the local version or take the newer one from the server.
import { useTranslation } from "react-i18next";
import { resolveHeaders } from "../../api/headers.js";
import { resolve as resolveFiles } from "../../api/operations.js";
import { isSuccess } from "../../api/answers.js";
import { workspaceOf } from "../../domain/workspace.js";
import { useStoreFields } from "../../hooks/useStoreFields.js";
import { state } from "../shared/state.js";
import { PromptBox } from "./PromptBox.jsx";

export const KEEP_MINE = "take-my-changes";
export const TAKE_THEIRS = "";

export function Resolve({ files, onCancel, setQZStatus }) {
  const { t } = useTranslation();
  const session = useStoreFields(["user", "qzport", "qzclient"]);

  async function resolve(flags) {
    const headers = resolveHeaders(session, workspaceOf(session.qzclient));
    let answer;
    try {
      answer = await resolveFiles(files, flags, headers);
    } catch (error) {
      console.warn("Resolve failed:", error);
      return;
    }
    if (isSuccess(answer)) setQZStatus({ state: state.NONE });
    else console.warn("Resolve refused:", answer);
  }

  return (
    <PromptBox title={t("outdated")} message={t("outdated-message")}>
      <sp-button variant="secondary" onClick={() => resolve(TAKE_THEIRS)}>
        {t("update-my-version")}
      </sp-button>
      <sp-button variant="secondary" onClick={() => resolve(KEEP_MINE)}>
        {t("keep-my-version")}
      </sp-button>
      <sp-button variant="primary" onClick={onCancel}>
        {t("cancel")}
      </sp-button>
    </PromptBox>
  );
}
