// Badge colour of an opened file by its action ("edit", "add", "delete"); any other action,
// such as "move/add", shows grey, dark enough for the badge's white text to be read.
export const fileStatusColor = {
  EDIT: "#007E50",
  ADD: "#0469E3",
  DELETE: "#BB0202",
};

export const OTHER_ACTION_COLOR = "#757575";

export function statusColorOf(action) {
  return fileStatusColor[String(action).toUpperCase()] || OTHER_ACTION_COLOR;
}
