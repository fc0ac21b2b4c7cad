// Which project list the browser shows: all projects of the asset server, or the user's own
// projects as the sync agent lists them.
export const ProjectFilter = {
  ALL: "all",
  MY: "my",
};
