// A placeholder file row shown while the recent assets load: a grey block in place of the picture,
// then the name and the sub-line.
import styled from "styled-components";
import { smallText } from "./rowStyle.js";

const Row = styled.div`
  display: flex;
  margin: 5px 5px 0;
  padding: 15px 15px 15px 10px;
  border: 1px solid rgb(59, 59, 59);
  background-color: rgb(40, 40, 40);
`;

const Block = styled.div`
  flex: none;
  width: 36px;
  height: 36px;
  border-radius: 5px;
  background-color: grey;
`;

const Text = styled.div`
  margin-left: 10px;
  min-width: 0;
`;

const Name = styled("sp-text")`
  ${smallText}
`;

export function FileLoader({ name, recent = false, children }) {
  return (
    <Row data-row="loader">
      <Block />
      <Text>
        <Name size="xxs" style={{ paddingTop: recent ? 5 : 2 }}>
          {name}
        </Name>
        {children}
      </Text>
    </Row>
  );
}
