// The action types of the panel's store, the fields each one replaces or empties, and a creator
// for each type. Views dispatch only through the creators.

// Actions that take their fields from the payload members of the same names.
export const fieldsSetBy = {
  updateAccountKey: ["account_key"],
  // A new login also ends the notice that the last session expired.
  updateDAMLogin: [
    "damUrl",
    "account_key",
    "user",
    "qzport",
    "qzcharset",
    "company",
    "session_expired",
  ],
  updateQZCLIENT: ["qzclient"],
  updateQZPORT: ["qzport"],
  updateProjectId: ["project_id"],
  updateRepositoryId: ["repository_id", "stream", "stream_creator", "workspaces", "qzclient"],
  updateCurrentFileInfo: ["file", "file_name", "tags", "comments", "head_changelist"],
  updateLocalFile: ["local_file"],
  updateBroadcast: ["broadcast_message"],
  updateTesmarSyncStatus: ["tesmar_sync_up"],
  updateTesmarSyncSupported: ["tesmar_sync_supported"],
  // The agent's check got no answer in time, or one that could not be read: the agent is there
  // (the connection was not refused) but not answering. Absent until a check says so.
  updateTesmarSyncNotAnswering: ["tesmar_sync_not_answering"],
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
// The session has expired: the store is cleared as by `clearAll`, and the login says why.
export const SESSION_EXPIRED = "sessionExpired";

// A creator for every action type, made from the tables above, so that a misspelt action fails
// at import instead of doing nothing. An action that sets one field takes that field's value
// (`updateProjectId("aurora")`); one that sets several takes the payload record; the clearing
// steps and `clearAll` take nothing.
function setterOf(type) {
  const fields = fieldsSetBy[type];
  return fields.length === 1
    ? (value) => ({ type, payload: { [fields[0]]: value } })
    : (payload) => ({ type, payload });
}

export const actionCreators = {
  ...Object.fromEntries(Object.keys(fieldsSetBy).map((type) => [type, setterOf(type)])),
  ...Object.fromEntries(Object.keys(fieldsEmptiedBy).map((type) => [type, () => ({ type })])),
  [CLEAR_ALL]: () => ({ type: CLEAR_ALL }),
  [SESSION_EXPIRED]: () => ({ type: SESSION_EXPIRED }),
};

export const {
  updateAccountKey,
  updateDAMLogin,
  updateQZCLIENT,
  updateQZPORT,
  updateProjectId,
  updateRepositoryId,
  updateCurrentFileInfo,
  updateLocalFile,
  updateBroadcast,
  updateTesmarSyncStatus,
  updateTesmarSyncSupported,
  updateTesmarSyncNotAnswering,
  updateFromRecentAsset,
  clearAsset,
  clearCollection,
  clearProject,
  clearAll,
  sessionExpired,
} = actionCreators;
