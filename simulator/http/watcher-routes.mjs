// The agent's watcher service (port 3003 under /api/v1/): watch and unwatch a workspace.
import { agentRequest } from "./agent-request.mjs";

export function watcherRoutes(world) {
  return (app) => {
    agentRequest(app, world, {
      method: "POST",
      url: "/api/v1/watch",
      key: "required",
      workspace: true,
      answer: ({ workspace }) => {
        world.watcher.watch(workspace);
        return { client: workspace.client, watching: true };
      },
    });
    // Leaving an asset of a collection without workspace stops a watcher that never started: the
    // panel then sends X-QZCLIENT as the text undefined, and there is nothing to stop.
    agentRequest(app, world, {
      method: "POST",
      url: "/api/v1/unwatch",
      key: "required",
      workspace: "optional",
      answer: ({ workspace }) => {
        if (workspace) world.watcher.unwatch(workspace);
        return { client: workspace?.client ?? null, watching: false };
      },
    });
  };
}
