// The panel's global style sheet, installed once when the panel bundle loads, before any view
// renders. `subdue` marks secondary text such as a comment's age. A list that is one Tab stop
// (hooks/useListKeys.js) rings its active row instead of itself while the keyboard is in use;
// a place the focus only lands on (a heading, a status box) draws no ring.
export const GLOBAL_STYLE = `
.subdue {
  color: #ababab;
  padding-left: 2px;
}
[data-keyboard-list]:focus,
[data-focus-landing][tabindex="-1"]:focus {
  outline: none;
}
[data-keyboard-list]:focus-visible [data-active-row] > *:not([role="gridcell"]),
[data-keyboard-list]:focus-visible [data-active-row] > [role="gridcell"] > * {
  outline: 2px solid var(--spectrum-focus-indicator-color, rgb(75, 156, 245));
  outline-offset: -2px;
}
`;

const style = document.createElement("style");
style.setAttribute("data-panel-global-style", "");
style.textContent = GLOBAL_STYLE;
document.head.appendChild(style);
