// The recent-assets block at the top of the project list: the first four files of an unfiltered
// search of the asset server. A click opens the file in the asset view in one step (see
// useRecentAssets.js); a search or an opening that fails says so in the block.
import styled from "styled-components";
import { useTranslation } from "react-i18next";
import { SESSION_FIELDS, useStoreFields } from "../../hooks/useStoreFields.js";
import { placeOf } from "../../domain/depotPath.js";
import { fixedLabels } from "../../i18n/fixedLabels.js";
import { ListBusy, ListFailure } from "../shared/ListNotices.jsx";
import { useRecentAssets } from "./useRecentAssets.js";
import { File } from "./File.jsx";
import { FileLoader } from "./FileLoader.jsx";
import { useListKeys } from "../../hooks/useListKeys.js";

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
    <Block data-block="recent-assets-loading" data-busy="">
      <Heading>{t("recent-assets")}</Heading>
      {[0, 1, 2, 3].map((row) => (
        <FileLoader key={row} name={fixedLabels.LOADING} recent>
          <SubLine>{`${fixedLabels.LOADING}/${fixedLabels.LOADING}`}</SubLine>
        </FileLoader>
      ))}
    </Block>
  );
}

export function RecentAssets() {
  const { t } = useTranslation();
  const session = useStoreFields(SESSION_FIELDS);
  const { recent, loading, failure, retry, opening, open } = useRecentAssets(session);
  const keys = useListKeys({
    name: t("recent-assets"),
    count: recent.length,
    firstItem: recent[0],
  });

  if (loading) return <RecentAssetsLoader />;
  let openingLine = null;
  if (opening?.failure) {
    openingLine = <ListFailure message={opening.failure} onRetry={() => open(opening.hit)} />;
  } else if (opening) {
    openingLine = <ListBusy message={t("opening", { name: opening.hit.name })} />;
  }
  return (
    <Block data-block="recent-assets">
      <Heading>{t("recent-assets")}</Heading>
      <div {...keys.listProps}>
        {recent.map((hit, index) => {
          const { project, collection } = placeOf(hit.depot_path);
          return (
            <div key={hit.depot_path} {...keys.rowProps(index)}>
              <File name={hit.name} thumbnail={hit.thumbnail_url} recent onClick={() => open(hit)}>
                <SubLine>{`${project}/${collection}`}</SubLine>
              </File>
            </div>
          );
        })}
      </div>
      {failure ? <ListFailure message={failure} onRetry={retry} /> : null}
      {openingLine}
    </Block>
  );
}
