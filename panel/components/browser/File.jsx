// A file row: picture, name and an optional sub-line; with a status, a coloured pill at the right
// end. Rows of files being added, deleted or moved get no hover highlight.
import styled, { css } from "styled-components";
import { FileThumbNail } from "./FileThumbNail.jsx";
import { rowBox, rowHover, smallText } from "./rowStyle.js";
import { OPENS } from "../../hooks/useListKeys.js";

const STATUSES_WITHOUT_HOVER = ["add", "delete", "move/delete", "move/add"];

const Row = styled.div`
  ${rowBox}
  ${({ $hover }) => ($hover ? rowHover : "")}
  position: relative;
  display: flex;
  padding: 15px 15px 15px 10px;
`;

const Left = styled.div`
  display: flex;
  flex: 1;
  min-width: 0;
  cursor: pointer;
  ${({ $pill }) =>
    $pill &&
    css`
      padding-right: 95px;
    `}
`;

const Text = styled.div`
  margin-left: 10px;
  min-width: 0;
`;

const Name = styled("sp-text")`
  ${smallText}
`;

const Pill = styled.div`
  position: absolute;
  top: 5px;
  right: 20px;
  box-sizing: border-box;
  width: 80px;
  height: 17px;
  border-radius: 4px;
  border: 1px solid;
  color: white;
  font-size: 10px;
  line-height: 15px;
  text-align: center;
  overflow: hidden;
  white-space: nowrap;
`;

export function File({ name, onClick, color, status, thumbnail, recent = false, children }) {
  const hover = !STATUSES_WITHOUT_HOVER.includes(status);
  const pillColor = color || "var(--uxp-host-border-color)";
  return (
    <Row $hover={hover} data-row="file">
      <Left {...(onClick ? OPENS : {})} onClick={onClick} $pill={Boolean(status)}>
        <FileThumbNail name={name} thumbnail={thumbnail} recent={recent} />
        <Text id="asset-div">
          <Name size="xxs" style={{ paddingTop: recent ? 5 : 2 }}>
            {name}
          </Name>
          {children}
        </Text>
      </Left>
      {status ? (
        <Pill data-pill="" style={{ backgroundColor: pillColor, borderColor: pillColor }}>
          {status}
        </Pill>
      ) : null}
    </Row>
  );
}
