// A clickable box of the browser's lists (a project, a collection). Further attributes, such as
// the element id that a click handler reads back, are passed to the box. Return on the keyboard
// list that holds it clicks it (hooks/useListKeys.js).
import styled from "styled-components";
import { OPENS } from "../../hooks/useListKeys.js";

const Box = styled.div`
  margin-top: 2px;
  padding: 10px 10px 10px 15px;
  border: 1px solid var(--uxp-host-widget-hover-background-color);
  color: var(--uxp-host-widget-hover-text-color);
  background-color: var(--uxp-host-border-color);
  cursor: pointer;
  overflow-wrap: anywhere;

  &:hover {
    background-color: var(--uxp-host-widget-hover-background-color);
  }
`;

export function Card({ children, onClick, ...attributes }) {
  return (
    <Box {...attributes} {...OPENS} onClick={onClick}>
      {children}
    </Box>
  );
}
