// The frame shared by the workspace prompt and the resolve prompt: a status box in the prompts'
// blue, with its buttons in a row at the right, 10 px apart, and 25 px of space below.
import styled from "styled-components";
import { DetailsArea } from "../shared/DetailsArea.jsx";
import { StatusColor } from "../shared/StatusColor.js";

const Space = styled.div`
  margin-bottom: 25px;
`;

const Buttons = styled.div`
  display: flex;
  flex-direction: row;
  flex-wrap: wrap;
  justify-content: flex-end;
  gap: 10px;
  margin-top: 16px;

  > sp-button {
    margin: 0;
  }
`;

export function PromptBox({ title, message, children }) {
  return (
    <Space>
      <DetailsArea title={title} message={message} border={StatusColor.CreateWorkspace}>
        <Buttons>{children}</Buttons>
      </DetailsArea>
    </Space>
  );
}
