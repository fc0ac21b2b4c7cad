// The recent-assets block at the top of the project list: the first four files of an unfiltered
// search of the asset server. A click opens the file in the asset view in one step, filling the
// store with its project, collection, workspace, comments and file.
import { useEffect, useRef, useState } from "react";
import styled from "styled-components";
import { useTranslation } from "react-i18next";
import { useAppDispatch } from "../../store/hooks.js";
import { useStoreFields } from "../../hooks/useStoreFields.js";
import { post } from "../../api/http.js";
import { api } from "../../api/endpoints.js";
import { getDAMHeaders, getHeaders } from "../../api/headers.js";
import { getCollections, getComments } from "../../api/operations.js";
import { formatRelative, getCollectionName, getProjectName } from "../../api/depotPath.js";
import { isExpiredLogin } from "../../api/expiredLogin.js";
import { answerOrNothing } from "../../api/answerOrNothing.js";
import { clearAll } from "../../store/actions.js";
import { File } from "./File.jsx";
import { FileLoader } from "./FileLoader.jsx";

const MOST_HITS = 4;

// Members in the order the asset server expects them.
export const RECENT_ASSETS_SEARCH = {
  filtername: "",
  limit: MOST_HITS,
  offset: 0,
  path: [],
  project_ids: [],
  repository_ids: [],
  source: "tesmar",
  tag: [],
  types: ["files"],
};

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

const LOADING = "Loading...";

export function RecentAssetsLoader() {
  const { t } = useTranslation();
  return (
    <Block data-block="recent-assets-loading">
      <Heading>{t("recent-assets")}</Heading>
      {[0, 1, 2, 3].map((row) => (
        <FileLoader key={row} name={LOADING} recent>
          <SubLine>{`${LOADING}/${LOADING}`}</SubLine>
        </FileLoader>
      ))}
    </Block>
  );
}

// Where a hit lives: //<project>_stream/<collection>/<mainline>/<path within the collection>.
// Null for a depot path of another form, which the block does not show.
export function placeOfHit(depotPath) {
  if (typeof depotPath !== "string" || depotPath.split("/").length < 6) return null;
  const project = getProjectName(depotPath);
  const collection = getCollectionName(depotPath);
  const mainline = depotPath.split("/")[4];
  const stream = `//${project}_stream/${collection}/${mainline}`;
  return { project, collection, stream, path: formatRelative(stream, depotPath) };
}

function hitsOf(answer) {
  const hits = answer && answer.results && answer.results.files && answer.results.files.results;
  if (!Array.isArray(hits)) return [];
  return hits.filter((hit) => hit && placeOfHit(hit.depot_path)).slice(0, MOST_HITS);
}

export function RecentAssets() {
  const { t } = useTranslation();
  const dispatch = useAppDispatch();
  const session = useStoreFields(["damUrl", "account_key", "user", "qzport", "qzcharset"]);
  const [recent, setRecent] = useState([]);
  const [loading, setLoading] = useState(false);
  // Only the newest click, made while the block is still shown, may open its file.
  const newestClick = useRef(0);

  useEffect(() => {
    let shown = true;
    setLoading(true);
    answerOrNothing(
      post({
        url: `${session.damUrl}${api.RECENT_ASSETS}`,
        headers: getDAMHeaders({ account_key: session.account_key }),
        body: JSON.stringify(RECENT_ASSETS_SEARCH),
      }),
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
    const { project, collection, stream, path } = placeOfHit(hit.depot_path);
    const { damUrl, account_key, user, qzport, qzcharset } = session;
    const comments = await answerOrNothing(
      getComments({
        damUrl,
        headers: getDAMHeaders({ account_key }),
        project,
        collection,
        path,
      }),
      "The comments request",
    );
    const answer = await answerOrNothing(
      getCollections({
        project,
        headers: getHeaders({ damUrl, account_key, user, qzport, qzcharset }),
      }),
      "The collections request",
    );
    if (isExpiredLogin(answer)) {
      dispatch(clearAll());
      return;
    }
    if (click !== newestClick.current) return;
    const repositories = answer && answer.data && answer.data.repositories;
    const record = Array.isArray(repositories)
      ? repositories.find((repository) => repository.name === collection)
      : undefined;
    if (!record) return;
    const workspaces = Array.isArray(record.workspaces) ? record.workspaces : [];
    dispatch({
      type: "updateFromRecentAsset",
      payload: {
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
      },
    });
  }

  if (loading) return <RecentAssetsLoader />;
  return (
    <Block data-block="recent-assets">
      <Heading>{t("recent-assets")}</Heading>
      {recent.map((hit) => {
        const { project, collection } = placeOfHit(hit.depot_path);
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
