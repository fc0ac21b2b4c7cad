// The banner above every screen, for a message that concerns the whole panel (being offline).
// "Try Again" removes it once the page is online again.
import styled from "styled-components";
import { useAppDispatch } from "../../store/hooks.js";
import { updateBroadcast } from "../../store/actions.js";

const Bar = styled.div`
  display: flex;
  flex-direction: row;
  align-items: center;
  justify-content: space-between;
  gap: 10px;
  box-sizing: border-box;
  width: 100%;
  margin-bottom: 10px;
  padding: 10px;
  border: 1px solid #e34850;
  border-radius: 4px;
  background-color: var(--uxp-host-border-color);
  color: #f09ca0;
  font-size: 12px;
`;

const Message = styled.span`
  padding: 5px;
  font-size: 14px;
  overflow-wrap: anywhere;
`;

const TryAgain = styled.button`
  flex: none;
  padding: 5px;
  border: none;
  background: none;
  color: inherit;
  font: inherit;
  text-decoration: underline;
  cursor: pointer;
`;

export function BroadcastMessage({ message, online }) {
  const dispatch = useAppDispatch();
  const tryAgain = () => {
    if (!online) return;
    dispatch(updateBroadcast(""));
  };
  return (
    <Bar role="alert">
      <Message>{message}</Message>
      <TryAgain type="button" onClick={tryAgain}>
        Try Again
      </TryAgain>
    </Bar>
  );
}
