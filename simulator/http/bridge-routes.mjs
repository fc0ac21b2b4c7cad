// The agent's version-control bridge (port 3002 under /api/v1/): workspace creation, fstat,
// opened and lock.
import { AgentError, asRecord } from "../model/result-record.mjs";
import { bodyOf, sessionOf, workspaceRequest } from "./agent-checks.mjs";

export function bridgeRoutes(world) {
  return (app) => {
    app.put("/api/v1/workspace", async (request) =>
      asRecord(() => {
        const session = sessionOf(request, world);
        const { Client, Root, Stream, Options } = bodyOf(request);
        const workspace = world.workspaces.create({
          Client,
          Root,
          Stream,
          Options,
          owner: session.user,
        });
        return world.workspaces.recordOf(workspace);
      }),
    );

    const workspaceOperation = (operation) => async (request) =>
      asRecord(() => {
        const { workspace } = workspaceRequest(request, world);
        return operation(workspace, bodyOf(request));
      });

    app.post(
      "/api/v1/fstat",
      workspaceOperation((w, body) => {
        if (!Array.isArray(body.files) || body.files.length === 0)
          throw new AgentError("No file given.");
        return body.files.flatMap((file) => world.workspaces.fstat(w, file));
      }),
    );
    app.get(
      "/api/v1/opened",
      workspaceOperation((w) => world.workspaces.opened(w)),
    );
    app.post(
      "/api/v1/lock",
      workspaceOperation((w, body) => world.workspaces.lock(w, body.files)),
    );
  };
}
