// The action types of the panel's store, the fields each one replaces, and creators for the
// actions that the panel's shared code dispatches. Views dispatch { type, payload }.

// Actions that take their fields from the payload members of the same names.
export const fieldsSetBy = {
  updateAccountKey: ["account_key"],
  updateDAMLogin: ["damUrl", "account_key", "user", "qzport", "qzcharset", "company"],
  updateQZCLIENT: ["qzclient"],
  updateQZPORT: ["qzport"],
  updateProjectId: ["project_id"],
  updateRepositoryId: ["repository_id", "stream", "stream_creator", "workspaces", "qzclient"],
  updateCurrentFileInfo: ["file", "file_name", "tags", "comments", "head_changelist"],
  updateLocalFile: ["local_file"],
  updateBroadcast: ["broadcast_message"],
  updateTesmarSyncStatus: ["tesmar_sync_up"],
  updateTesmarSyncSupported: ["tesmar_sync_supported"],
  updateFromRecentAsset: [
    "project_id",
    "repository_id",
    "stream",
    "stream_creator",
    "workspaces",
    "qzclient",
    "file",
    "file_name",
    "tags",
    "comments",
    "head_changelist",
  ],
};

// The clearing ladder: each step forgets more. Text fields become "", list fields [].
const ASSET_FIELDS = ["file", "file_name", "tags", "comments"];
const COLLECTION_FIELDS = [...ASSET_FIELDS, "repository_id", "qzclient"];
const PROJECT_FIELDS = [...COLLECTION_FIELDS, "project_id", "stream", "stream_creator"];

export const fieldsEmptiedBy = {
  clearAsset: ASSET_FIELDS,
  clearCollection: COLLECTION_FIELDS,
  clearProject: PROJECT_FIELDS,
};

export const CLEAR_ALL = "clearAll";

export const clearAll = () => ({ type: CLEAR_ALL });

export const updateTesmarSyncStatus = (up) => ({
  type: "updateTesmarSyncStatus",
  payload: { tesmar_sync_up: up },
});

export const updateTesmarSyncSupported = (supported) => ({
  type: "updateTesmarSyncSupported",
  payload: { tesmar_sync_supported: supported },
});

export const updateBroadcast = (message) => ({
  type: "updateBroadcast",
  payload: { broadcast_message: message },
});
