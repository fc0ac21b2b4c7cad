// The recent-assets block's requests: the unfiltered search of the asset server for the newest
// files, and opening one of them in a single step, which fills the store with its project,
// collection, workspace, comments and file. Each says when it fails, and why, with a way on; an
// expired session ends it.
import { useEffect, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { useAppDispatch } from "../../store/hooks.js";
import { getDAMHeaders, sessionHeaders } from "../../api/headers.js";
import { MOST_RECENT_ASSETS, getComments } from "../../api/assetServer.js";
import {
  Service,
  answerOrError,
  answerOrNothing,
  collectionsOf,
  explainFailure,
  failureReason,
} from "../../api/answers.js";
import { LOGGED_OUT, loggingOut } from "../../api/sessionExpiry.js";
import { placeOf } from "../../domain/depotPath.js";
import { updateFromRecentAsset } from "../../store/actions.js";

// The hits of the search answer that name a file of a collection, or null when it holds no list.
function hitsOf(answer) {
  const hits = answer && answer.results && answer.results.files && answer.results.files.results;
  if (!Array.isArray(hits)) return null;
  return hits.filter((hit) => hit && placeOf(hit.depot_path)).slice(0, MOST_RECENT_ASSETS);
}

export function useRecentAssets(session) {
  const { t } = useTranslation();
  const dispatch = useAppDispatch();
  const [recent, setRecent] = useState([]);
  const [loading, setLoading] = useState(false);
  const [failure, setFailure] = useState(null);
  // The hit being opened ({ hit }), or the one that could not be ({ hit, failure }).
  const [opening, setOpening] = useState(null);
  const shown = useRef(true);
  // Only the newest click, made while the block is still shown, may open its file.
  const newestClick = useRef(0);

  async function search() {
    setFailure(null);
    setLoading(true);
    const answer = await answerOrError(
      loggingOut.recentAssets(dispatch, session.damUrl, getDAMHeaders(session)),
    );
    if (!shown.current || answer === LOGGED_OUT) return;
    setLoading(false);
    const hits = hitsOf(answer);
    if (hits === null)
      setFailure(explainFailure(t, "recent-assets-not-loaded", answer, Service.DAM));
    setRecent(hits ?? []);
  }

  useEffect(() => {
    shown.current = true;
    search();
    return () => {
      shown.current = false;
      newestClick.current = -1;
    };
  }, []);

  async function open(hit) {
    const click = ++newestClick.current;
    const isNewest = () => click === newestClick.current;
    setOpening({ hit });
    const { project, collection, stream, path } = placeOf(hit.depot_path);
    // The hit opens without comments when they cannot be had.
    const comments = await answerOrNothing(
      getComments({
        damUrl: session.damUrl,
        headers: getDAMHeaders(session),
        project,
        collection,
        path,
      }),
      "The comments request",
    );
    const answer = await answerOrError(
      loggingOut.collections(dispatch, { project, headers: sessionHeaders(session) }),
    );
    if (answer === LOGGED_OUT || !isNewest()) return;
    const list = collectionsOf(answer);
    const record = list?.find((repository) => repository.name === collection);
    if (!record) {
      const reason = list ? t("collection-not-found") : failureReason(t, answer);
      setOpening({ hit, failure: `${t("asset-not-opened", { name: hit.name })} ${reason}` });
      return;
    }
    const workspaces = Array.isArray(record.workspaces) ? record.workspaces : [];
    dispatch(
      updateFromRecentAsset({
        project_id: project,
        repository_id: collection,
        stream,
        // The collection's creator, as the browser shows it; the file's last editor only when
        // the collections answer names no creator.
        stream_creator: record.created_by ?? hit.user,
        workspaces,
        qzclient: workspaces[0] ?? "",
        file: hit.depot_path,
        file_name: hit.name,
        tags: hit.tags,
        comments: comments ?? [],
        head_changelist: "",
      }),
    );
  }

  return { recent, loading, failure, retry: search, opening, open };
}
