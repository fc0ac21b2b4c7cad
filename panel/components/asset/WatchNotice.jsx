// The line that tells of the workspace's file watcher when it is not simply running: that the agent
// has not yet said it watches the file (once that is late), or that it could not be asked, with
// why and a way to ask again.
import { useTranslation } from "react-i18next";
import { useOverdue } from "../../hooks/useOverdue.js";
import { ListBusy, ListFailure } from "../shared/ListNotices.jsx";
import { WATCH } from "./useFileWatcher.js";

export function WatchNotice({ watcher }) {
  const { t } = useTranslation();
  const late = useOverdue(watcher.state === WATCH.STARTING);
  if (watcher.state === WATCH.FAILED) {
    return <ListFailure message={watcher.message} onRetry={watcher.retry} />;
  }
  return late ? <ListBusy message={t("watch-waiting")} /> : null;
}
