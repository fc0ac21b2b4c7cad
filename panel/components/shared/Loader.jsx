// A box that says what the panel is waiting for, beside a small spinner.
import styled from "styled-components";
import { SpinnerIcon } from "../../icons/SpinnerIcon.jsx";
import { DEFAULT_BORDER } from "./StatusColor.js";

// The progress box's frame, also used by notices that wait on someone else.
export const ProgressBox = styled.div`
  display: flex;
  flex-direction: row;
  align-items: center;
  gap: 10px;
  margin-top: 10px;
  padding: 10px;
  border: 2px solid ${DEFAULT_BORDER};
  border-radius: 5px;
  background-color: var(--uxp-host-border-color);

  > sp-body {
    margin: 0;
    font-size: 12px;
  }
`;

export function Loader({ message }) {
  return (
    <ProgressBox role="status">
      <SpinnerIcon size={16} />
      <sp-body size="XS">{message}</sp-body>
    </ProgressBox>
  );
}
