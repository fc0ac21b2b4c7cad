// Workspace records ({ client, Root }: the workspace's name and its local root folder), as the
// store's `qzclient` holds them; the field holds "" while the collection has none. Also the
// naming of a new workspace and the paths of files within one.
import { formatRelative } from "./depotPath.js";
export function isWorkspace(value) {
  return value !== null && typeof value === "object" && typeof value.client === "string";
}

// The store's workspace record, or undefined when the collection has none.
export function workspaceOf(qzclient) {
  return isWorkspace(qzclient) ? qzclient : undefined;
}

// The name of a new workspace: who, which project and collection, when, and "-ws".
export function workspaceName({ user, project_id, repository_id }, now) {
  return `${[user, project_id, repository_id, now].join("-")}-ws`;
}

// The path of an opened file within its workspace: its client file without "//<workspace>/".
export function pathInWorkspace(record) {
  return formatRelative(`//${record.client}`, String(record.clientFile ?? ""));
}

// The local path of an opened file: the workspace root, a "/" unless the root already ends in
// a separator, and the path within the workspace.
export function localPathOf(root, record) {
  const separator = /[/\\]$/.test(root) ? "" : "/";
  return `${root}${separator}${pathInWorkspace(record)}`;
}
