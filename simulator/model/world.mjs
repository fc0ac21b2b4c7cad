// Everything the two services share: the depot, the catalogue, the sessions, the workspaces and
// the other users. The HTTP services are thin views onto this one state.
import { Catalog } from "./catalog.mjs";
import { Depot } from "./depot.mjs";
import { OtherUsers } from "./other-users.mjs";
import { Sessions } from "./sessions.mjs";
import { WorkspaceWatcher } from "./workspace-watcher.mjs";
import { Workspaces } from "./workspaces.mjs";

export const DEFAULT_AGENT_VERSION = "2022.2.1";

export function createWorld({ watchIntervalMs } = {}) {
  const depot = new Depot();
  const catalog = new Catalog();
  const otherUsers = new OtherUsers();
  const workspaces = new Workspaces({ depot, catalog, otherUsers });
  return {
    depot,
    catalog,
    otherUsers,
    workspaces,
    sessions: new Sessions(),
    watcher: new WorkspaceWatcher(workspaces, { intervalMs: watchIntervalMs }),
    agent: { version: DEFAULT_AGENT_VERSION, qzport: "ssl:127.0.0.1:1666", charset: "utf8" },
    company: "tesmar-demo",
    damAddress: null, // "http://127.0.0.1:<port>", set once the asset server listens
    thumbnailAddress: null, // the same for the thumbnail host
  };
}
