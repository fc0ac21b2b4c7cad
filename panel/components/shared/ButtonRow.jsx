// The buttons of a status box, in a row at its right edge; the last one sits at the right end.
import styled from "styled-components";

export const ButtonRow = styled.div`
  display: flex;
  flex-direction: row;
  flex-wrap: wrap;
  justify-content: flex-end;
  gap: 8px;
  margin-top: 16px;

  > sp-button {
    margin: 0;
  }
`;
