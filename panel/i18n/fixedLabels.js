// The labels that stay the same in every language: the panel has always shown these texts as
// they stand, so they are deliberately not looked up in the translation tables. Every other text
// a person can read comes from the tables (./en.js).
export const fixedLabels = {
  // The asset view's facts and the collection header of the browser.
  CREATED_BY: "Created by",
  PROJECT: "Project",
  COLLECTION: "Collection",
  // The asset view's tabs; the selected tab is remembered by its label.
  COMMENTS_TAB: "Comments",
  VERSIONS_TAB: "Versions",
  // The collection list and the recent-assets placeholder rows while their requests run.
  LOADING: "Loading...",
  // The project search field's placeholder.
  SEARCH: "Search",
  // The login form's placeholders and its answer to a wrong user name or password.
  ADDRESS_FIELD: "DAM URL",
  USER_FIELD: "User",
  PASSWORD_FIELD: "Password",
  INVALID_LOGIN: "Invalid Login",
  // The About dialog's buttons.
  DIALOG_CANCEL: "Cancel",
  DIALOG_OK: "OK",
  // Follows the age of a comment or version ("5 minutes ago").
  AGO: "ago",
};
