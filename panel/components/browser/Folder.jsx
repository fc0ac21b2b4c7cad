// A folder row of the asset listing: the folder icon and the folder's name.
import styled from "styled-components";
import { FolderIcon } from "../../icons/FolderIcon.jsx";
import { rowBox, rowHover, smallText } from "./rowStyle.js";
import { OPENS } from "../../hooks/useListKeys.js";

const Row = styled.div`
  ${rowBox}
  ${rowHover}
  display: flex;
  align-items: center;
  padding: 15px;
  cursor: pointer;
`;

const Name = styled("sp-text")`
  ${smallText}
  margin-left: 10px;
  min-width: 0;
`;

export function Folder({ name, onClick }) {
  return (
    <Row {...OPENS} onClick={onClick} data-row="folder">
      <FolderIcon />
      <Name size="xxs">{name}</Name>
    </Row>
  );
}
