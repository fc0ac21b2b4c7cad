// The collection cards of a project: the cover picture (or the folder icon) and the name.
import styled from "styled-components";
import { useTranslation } from "react-i18next";
import { useListKeys } from "../../hooks/useListKeys.js";
import { Card } from "./Card.jsx";
import { FileThumbNail } from "./FileThumbNail.jsx";
import { FolderIcon } from "../../icons/FolderIcon.jsx";
import { ListBusy, ListFailure } from "../shared/ListNotices.jsx";

const Content = styled.div`
  display: flex;
  align-items: center;
`;

const Cover = styled.div`
  margin: 0 7px 0 10px;
`;

const Name = styled.span`
  margin-left: 10px;
`;

const NAME_ATTRIBUTE = "data-collection-name";

// The name shown on a collection card (its only text besides what a picture may draw).
export function collectionNameOf(card) {
  const name = card.querySelector(`[${NAME_ATTRIBUTE}]`);
  return (name ?? card).textContent;
}

// `failure`: why the collections could not be loaded, shown with `onRetry` to ask again.
export function Collections({ collections, isLoading, failure, onRetry, onClick }) {
  const { t } = useTranslation();
  const keys = useListKeys({
    name: t("collections-list"),
    count: collections.length,
    firstItem: collections[0],
    landing: true,
  });
  if (isLoading) return <ListBusy />;
  if (failure) return <ListFailure message={failure} onRetry={onRetry} />;
  return (
    <div {...keys.listProps}>
      {collections.map((collection, index) => (
        <div key={collection.path ?? collection.name} {...keys.rowProps(index)}>
          <Card id={collection.path} onClick={onClick}>
            <Content id="collection-div">
              {collection.thumbnail_url ? (
                <Cover>
                  <FileThumbNail name={collection.name} thumbnail={collection.thumbnail_url} />
                </Cover>
              ) : (
                <FolderIcon />
              )}
              <Name {...{ [NAME_ATTRIBUTE]: "" }}>{collection.name}</Name>
            </Content>
          </Card>
        </div>
      ))}
    </div>
  );
}
