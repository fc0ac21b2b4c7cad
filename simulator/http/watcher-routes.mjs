// The agent's watcher service (port 3003 under /api/v1/): watch and unwatch a workspace.
import { asRecord } from "../model/result-record.mjs";
import { workspaceRequest } from "./agent-checks.mjs";

export function watcherRoutes(world) {
  return (app) => {
    app.post("/api/v1/watch", async (request) =>
      asRecord(() => {
        const { workspace } = workspaceRequest(request, world);
        world.watcher.watch(workspace);
        return { client: workspace.client, watching: true };
      }),
    );
    app.post("/api/v1/unwatch", async (request) =>
      asRecord(() => {
        const { workspace } = workspaceRequest(request, world);
        world.watcher.unwatch(workspace);
        return { client: workspace.client, watching: false };
      }),
    );
  };
}
