// The file status table: the states through which the Versions view and the opened-files list
// follow an upload or a revert. The values are what those views hold and compare.
export const state = {
  UNSUBMITTED: "unsubmitted-changes",
  REFRESHING_CHANGES: "refreshing-changes",
  NOT_SYNCED: "not-synced",
  CHECKED_OUT_BY_OTHER: "checked-out-by-other",
  SYNCED: "synced",
  NO_WORKSPACE: "no-workspace",
  RESOLVE: "resolve",
  ERROR: "error",
  DOWNLOADING: "syncing",
  SUBMITTING: "submitting",
  SUBMITTED: "submitted",
  REVERTING: "reverting",
  LOCKED: "locked",
  NONE: "none",
};
