// The collection cards of a project: the cover picture (or the folder icon) and the name.
import styled from "styled-components";
import { Card } from "./Card.jsx";
import { FileThumbNail } from "./FileThumbNail.jsx";
import { FolderIcon } from "../../icons/FolderIcon.jsx";
import { fixedLabels } from "../../i18n/fixedLabels.js";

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

export function Collections({ collections, isLoading, onClick }) {
  if (isLoading) return <div>{fixedLabels.LOADING}</div>;
  return (
    <div>
      {collections.map((collection) => (
        <Card key={collection.path ?? collection.name} id={collection.path} onClick={onClick}>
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
      ))}
    </div>
  );
}
