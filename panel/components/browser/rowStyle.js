// The look shared by folder and file rows. Rows keep only a top margin so that they sit 5 px apart
// both in normal flow and in the windowed listing, where margins of neighbours cannot collapse.
import { css } from "styled-components";

export const rowBox = css`
  margin: 5px 5px 0;
  border: 1px solid var(--uxp-host-widget-hover-background-color);
  background-color: var(--uxp-host-border-color);
  color: var(--uxp-host-text-color);
`;

export const rowHover = css`
  &:hover {
    background-color: var(--uxp-host-widget-hover-background-color);
  }
`;

// The small text of a row's name (the kit has no text element of its own).
export const smallText = css`
  display: block;
  font-size: 11px;
  line-height: 20px;
  overflow: hidden;
  text-overflow: ellipsis;
  white-space: nowrap;
`;
