// The status box that the panel's prompts and notices are drawn on: a title row with an optional
// icon, a message, and optional content below (usually the box's buttons).
import styled from "styled-components";
import { DEFAULT_BORDER } from "./StatusColor.js";

const Box = styled.div`
  border: 2px solid ${({ $border }) => $border || DEFAULT_BORDER};
  border-radius: 5px;
  background-color: var(--uxp-host-border-color);
  margin-top: 20px;
  padding: 0 10px;
  overflow-wrap: anywhere;
`;

const TitleRow = styled.div`
  display: flex;
  flex-direction: row;
  align-items: center;
  justify-content: space-between;

  > sp-heading {
    margin: 0;
    color: var(--uxp-host-text-color);
  }
`;

const Icon = styled.div`
  display: flex;
  flex: none;
  margin: 15px;
`;

const Message = styled.div`
  margin-top: 10px;

  > sp-body {
    margin: 0;
  }
`;

const Content = styled.div`
  margin-bottom: 20px;
  padding: 0 15px;
  font-size: 12px;
  color: var(--uxp-host-text-color);
`;

// `failure`: the box tells of something that failed (marked for assistive tools and tests). A
// screen reader reads a failure at once and any other box (a prompt, a result) when it is idle.
export function DetailsArea({ title, icon, message, border, failure = false, children }) {
  return (
    <Box
      $border={border}
      data-details-area=""
      data-failure={failure ? "" : undefined}
      role={failure ? "alert" : "status"}
    >
      <TitleRow>
        <sp-heading size="XS" id="details-title">
          {title}
        </sp-heading>
        {icon ? <Icon>{icon}</Icon> : null}
      </TitleRow>
      <Message>
        <sp-body size="XS" id="details-message">
          {message}
        </sp-body>
      </Message>
      <Content>{children}</Content>
    </Box>
  );
}
