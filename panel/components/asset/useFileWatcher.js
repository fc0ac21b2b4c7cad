// The workspace's file watcher at the sync agent, for as long as the asset view shows a file of
// the workspace: it is what turns a save in the host into a change the agent registers. On display,
// and on every change of workspace, the previous watcher is stopped and the new one started (the
// workspace's configuration written first where the agent has none). A start that fails is told,
// with why, and can be tried again; a start that is late is awaited, and told as late.
import { useEffect, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { stopWatching } from "../../api/operations.js";
import { LOGGED_OUT, loggingOut } from "../../api/sessionExpiry.js";
import { workspaceHeaders } from "../../api/headers.js";
import { answerOrError, explainFailure, isFailure, isSuccess } from "../../api/answers.js";
import { useAppDispatch } from "../../store/hooks.js";

export const WATCH = { STARTING: "starting", WATCHING: "watching", FAILED: "failed" };

// `session` holds the store's login fields; `workspace` is the collection's workspace record or
// undefined.
export function useFileWatcher(session, workspace) {
  const { t } = useTranslation();
  const dispatch = useAppDispatch();
  const [watch, setWatch] = useState({ state: null });
  // The start of the current cycle, so that an older cycle's late answer changes nothing.
  const cycle = useRef(0);

  async function start(headers) {
    const number = ++cycle.current;
    setWatch({ state: WATCH.STARTING });
    const outcome = await startAtAgent(dispatch, headers, session, workspace);
    if (outcome === LOGGED_OUT || number !== cycle.current) return;
    if (outcome === true) setWatch({ state: WATCH.WATCHING });
    else setWatch({ state: WATCH.FAILED, message: explainFailure(t, "watch-failed", outcome) });
  }

  const workspaceKey = workspace ? JSON.stringify([workspace.client, workspace.Root]) : "";
  useEffect(() => {
    const headers = workspaceHeaders(session, workspace);
    if (workspace) start(headers);
    // Also a cycle without a workspace ends with a stop, which the agent takes as nothing to stop.
    return () => {
      cycle.current += 1;
      stopWatching(headers).catch((error) =>
        console.warn("The file watcher could not be stopped:", error),
      );
    };
    // A new cycle only for a different workspace; each cycle keeps the headers it started with.
  }, [workspaceKey]);

  return {
    ...watch,
    // Sends the start again; resolves once its outcome is known.
    retry: () => (workspace ? start(workspaceHeaders(session, workspace)) : Promise.resolve()),
  };
}

// Reads the workspace's configuration and writes one where the agent has none, then starts the
// watcher; the watch's answer tells whether it all worked. Gives true once the agent watches,
// LOGGED_OUT, or what failed (an answer or an error).
async function startAtAgent(dispatch, headers, { qzport, user }, { client }) {
  const config = await answerOrError(loggingOut.workspaceConfig(dispatch, headers));
  if (config === LOGGED_OUT) return LOGGED_OUT;
  if (isFailure(config)) {
    const content = [`QZPORT=${qzport}`, `QZUSER=${user}`, `QZCLIENT=${client}`].join("\n");
    const written = await answerOrError(
      loggingOut.writeWorkspaceConfig(dispatch, content, headers),
    );
    if (written === LOGGED_OUT) return LOGGED_OUT;
  }
  const watching = await answerOrError(loggingOut.watch(dispatch, headers));
  if (watching === LOGGED_OUT) return LOGGED_OUT;
  return isSuccess(watching) ? true : watching;
}
