// The panel's global style sheet, installed once when the panel bundle loads, before any view
// renders. `subdue` marks secondary text such as a comment's age.
export const GLOBAL_STYLE = `
.subdue {
  color: grey;
  padding-left: 2px;
}
`;

const style = document.createElement("style");
style.setAttribute("data-panel-global-style", "");
style.textContent = GLOBAL_STYLE;
document.head.appendChild(style);
