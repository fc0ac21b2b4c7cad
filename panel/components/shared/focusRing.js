// Where the keyboard is: the ring that the kit's own controls draw around the focused one, for the
// panel's own controls and rows. It shows only while the keyboard is in use (:focus-visible), so
// a mouse user sees the panel as before.
import { css } from "styled-components";

export const FOCUS_RING_COLOR = "var(--spectrum-focus-indicator-color, rgb(75, 156, 245))";

// The ring's outline, for a rule of a state other than focus (the active row of a focused list).
export const focusOutline = css`
  outline: 2px solid ${FOCUS_RING_COLOR};
  outline-offset: 2px;
`;

// For a control of the panel's own: the ring while the keyboard focus is on it.
export const focusRing = css`
  &:focus {
    outline: none;
  }
  &:focus-visible {
    ${focusOutline}
  }
`;
