// The panel's state record as it is when the panel starts and after a logout. `company` and
// `workspaces` are deliberately absent until an action sets them.
export function createInitialState() {
  return {
    damUrl: "",
    account_key: "",
    user: "",
    qzport: "",
    // The current collection's workspace record ({ client, Root }), or "" when it has none.
    qzclient: "",
    qzcharset: "",
    project_id: "",
    repository_id: "",
    tags: [],
    comments: [],
    file: "",
    local_file: "",
    file_name: "",
    head_changelist: "",
    stream: "",
    stream_creator: "",
    tesmar_sync_up: true,
    tesmar_sync_supported: true,
    broadcast_message: "",
  };
}
