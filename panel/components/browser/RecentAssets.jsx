// The recent-assets block at the top of the project list: the first four files of an unfiltered
// search of the asset server. A click opens the file in the asset view in one step, filling the
// store with its project, collection, workspace, comments and file.
import { useEffect, useRef, useState } from "react";
import styled from "styled-components";
import { useTranslation } from "react-i18next";
import { useAppDispatch } from "../../store/hooks.js";
import { SESSION_FIELDS, useStoreFields } from "../../hooks/useStoreFields.js";
import { getDAMHeaders, sessionHeaders } from "../../api/headers.js";
import { MOST_RECENT_ASSETS, getComments, searchRecentAssets } from "../../api/assetServer.js";
import { answerOrNothing, collectionsOf } from "../../api/answers.js";
import { LOGGED_OUT, loggingOut } from "../../api/sessionExpiry.js";
import { placeOf } from "../../domain/depotPath.js";
import { fixedLabels } from "../../i18n/fixedLabels.js";
import { updateFromRecentAsset } from "../../store/actions.js";
import { File } from "./File.jsx";
import { FileLoader } from "./FileLoader.jsx";

const Block = styled.div`
  margin-bottom: 10px;
`;

const Heading = styled.div`
  font-size: 14px;
  font-weight: 500;
  margin-bottom: 2px;
`;

const SubLine = styled.div`
  font-size: 10px;
  font-weight: 100;
  color: #efefef;
  overflow: hidden;
  text-overflow: ellipsis;
  white-space: nowrap;
`;

export function RecentAssetsLoader() {
  const { t } = useTranslation();
  return (
    <Block data-block="recent-assets-loading">
      <Heading>{t("recent-assets")}</Heading>
      {[0, 1, 2, 3].map((row) => (
        <FileLoader key={row} name={fixedLabels.LOADING} recent>
          <SubLine>{`${fixedLabels.LOADING}/${fixedLabels.LOADING}`}</SubLine>
        </FileLoader>
      ))}
    </Block>
  );
}

function hitsOf(answer) {
  const hits = answer && answer.results && answer.results.files && answer.results.files.results;
  if (!Array.isArray(hits)) return [];
  return hits.filter((hit) => hit && placeOf(hit.depot_path)).slice(0, MOST_RECENT_ASSETS);
}

export function RecentAssets() {
  const { t } = useTranslation();
  const dispatch = useAppDispatch();
  const session = useStoreFields(SESSION_FIELDS);
  const [recent, setRecent] = useState([]);
  const [loading, setLoading] = useState(false);
  // Only the newest click, made while the block is still shown, may open its file.
  const newestClick = useRef(0);

  useEffect(() => {
    let shown = true;
    setLoading(true);
    answerOrNothing(
      searchRecentAssets(session.damUrl, getDAMHeaders(session)),
      "The recent assets search",
    ).then((answer) => {
      if (!shown) return;
      // A failed search shows the heading and no rows: the block has no error of its own.
      setRecent(hitsOf(answer));
      setLoading(false);
    });
    return () => {
      shown = false;
      newestClick.current = -1;
    };
  }, []);

  async function openHit(hit) {
    const click = ++newestClick.current;
    const { project, collection, stream, path } = placeOf(hit.depot_path);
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
    const answer = await answerOrNothing(
      loggingOut.collections(dispatch, { project, headers: sessionHeaders(session) }),
      "The collections request",
    );
    if (answer === LOGGED_OUT || click !== newestClick.current) return;
    const record = collectionsOf(answer).find((repository) => repository.name === collection);
    if (!record) return;
    const workspaces = Array.isArray(record.workspaces) ? record.workspaces : [];
    dispatch(
      updateFromRecentAsset({
        project_id: project,
        repository_id: collection,
        stream,
        stream_creator: hit.user,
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

  if (loading) return <RecentAssetsLoader />;
  return (
    <Block data-block="recent-assets">
      <Heading>{t("recent-assets")}</Heading>
      {recent.map((hit) => {
        const { project, collection } = placeOf(hit.depot_path);
        return (
          <File
            key={hit.depot_path}
            name={hit.name}
            thumbnail={hit.thumbnail_url}
            recent
            onClick={() => openHit(hit)}
          >
            <SubLine>{`${project}/${collection}`}</SubLine>
          </File>
        );
      })}
    </Block>
  );
}
