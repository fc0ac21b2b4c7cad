// The line shown above the screen while the sync agent is there but not answering (its check took
// too long, or gave an answer that could not be read): the screen stays, since the agent may only
// be busy, and the user can check again.
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { useAppDispatch } from "../../store/hooks.js";
import { apiHealthCheck } from "../../api/apiHealthCheck.js";
import { ListBusy, ListFailure } from "../shared/ListNotices.jsx";

export function SyncAgentNotAnswering() {
  const { t } = useTranslation();
  const dispatch = useAppDispatch();
  const [checking, setChecking] = useState(false);

  async function checkAgain() {
    setChecking(true);
    try {
      await apiHealthCheck(dispatch);
    } finally {
      setChecking(false);
    }
  }

  return (
    <div data-block="sync-agent-not-answering">
      {checking ? (
        <ListBusy message={t("checking-tesmar-sync")} />
      ) : (
        <ListFailure message={t("tesmar-sync-not-answering")} onRetry={checkAgain} />
      )}
    </div>
  );
}
