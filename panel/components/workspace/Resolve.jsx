// The resolve prompt, shown after an upload was refused because the file is out of date or merges
// are pending: keep the local version or take the newer one from the server.
import { useTranslation } from "react-i18next";
import { post } from "../../api/http.js";
import { api } from "../../api/endpoints.js";
import { getHeaders } from "../../api/headers.js";
import { useAppSelector } from "../../store/hooks.js";
import { state } from "../shared/state.js";
import { PromptBox } from "./PromptBox.jsx";

export const KEEP_MINE = "take-my-changes";
export const TAKE_THEIRS = "";

export function Resolve({ files, onCancel, setQZStatus }) {
  const { t } = useTranslation();
  const user = useAppSelector((s) => s.user);
  const qzport = useAppSelector((s) => s.qzport);
  const qzclient = useAppSelector((s) => s.qzclient);
  const workspace = qzclient !== null && typeof qzclient === "object" ? qzclient : {};
  const headers = getHeaders({ user, qzport, qzclient: workspace.client, qzroot: workspace.Root });

  async function resolve(flags) {
    let reply;
    try {
      reply = await post({ url: api.RESOLVE, headers, body: JSON.stringify({ files, flags }) });
    } catch (error) {
      console.log("Resolve failed:", error);
      return;
    }
    if (reply !== null && typeof reply === "object" && reply.status === "success") {
      setQZStatus({ state: state.NONE });
    } else {
      console.log("Resolve refused:", reply);
    }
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
