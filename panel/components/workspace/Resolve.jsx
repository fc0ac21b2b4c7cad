// The resolve prompt, shown after an upload was refused because the file is out of date or merges
// are pending: keep the local version or take the newer one from the server. While the resolve
// runs the prompt shows a busy sign; one that fails is handed to the Versions tab's error box,
// with why.
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { resolveHeaders } from "../../api/headers.js";
import { answerOrError, explainFailure, isSuccess } from "../../api/answers.js";
import { LOGGED_OUT, loggingOut } from "../../api/sessionExpiry.js";
import { workspaceOf } from "../../domain/workspace.js";
import { useAppDispatch } from "../../store/hooks.js";
import { useStoreFields } from "../../hooks/useStoreFields.js";
import { state } from "../shared/state.js";
import { Loader } from "../shared/Loader.jsx";
import { PromptBox } from "./PromptBox.jsx";

export const KEEP_MINE = "take-my-changes";
export const TAKE_THEIRS = "";

export function Resolve({ files, onCancel, setQZStatus, onFailure }) {
  const { t } = useTranslation();
  const dispatch = useAppDispatch();
  const session = useStoreFields(["user", "qzport", "qzclient"]);
  const [resolving, setResolving] = useState(false);

  async function resolve(flags) {
    const headers = resolveHeaders(session, workspaceOf(session.qzclient));
    setResolving(true);
    const answer = await answerOrError(loggingOut.resolve(dispatch, files, flags, headers));
    if (answer === LOGGED_OUT) return;
    setResolving(false);
    if (isSuccess(answer)) setQZStatus({ state: state.NONE });
    else onFailure(explainFailure(t, "resolve-failed", answer));
  }

  if (resolving) return <Loader message={t("resolving")} awaitsAgent />;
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
