// Badge colour of an opened file by its action ("edit", "add", "delete"); any other action,
// such as "move/add", shows grey.
export const fileStatusColor = {
  EDIT: "#007E50",
  ADD: "#0469E3",
  DELETE: "#BB0202",
};

export const OTHER_ACTION_COLOR = "gray";

export function statusColorOf(action) {
  return fileStatusColor[String(action).toUpperCase()] || OTHER_ACTION_COLOR;
}
