// Header sets for requests on a collection's workspace: a sync agent header set with the
// workspace's name in X-QZCLIENT and its local root folder in X-QZROOT.
import { getHeaders } from "../../api/headers.js";

export function isWorkspace(value) {
  return value !== null && typeof value === "object" && typeof value.client === "string";
}

// The browser's set: the session's sync agent headers plus the workspace.
export function browserWorkspaceHeaders(
  { damUrl, user, account_key, qzport, qzcharset },
  workspace,
) {
  return {
    ...getHeaders({ damUrl, user, account_key, qzport, qzcharset }),
    "X-QZCLIENT": String(workspace.client),
    "X-QZROOT": String(workspace.Root),
  };
}

// The opened-files section's set, which names neither the server address nor the account key.
export function sectionWorkspaceHeaders({ user, qzport, qzcharset }, workspace) {
  return getHeaders({
    user,
    qzport,
    qzcharset,
    qzclient: workspace.client,
    qzroot: workspace.Root,
  });
}
