// Badge colour of an opened file by its action (upper-cased); other actions show grey.
export const fileStatusColor = {
  EDIT: "#007E50",
  ADD: "#0469E3",
  DELETE: "#BB0202",
};
