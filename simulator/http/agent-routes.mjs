// The sync agent's main service (port 3001 under /api/v1/): version, DAM session, projects and
// collections, and the workspace operations sync, submit, resolve, revert, reconcile and config.
import { AgentError, asRecord, fail } from "../model/result-record.mjs";
import { bodyOf, sessionOf, workspaceRequest } from "./agent-checks.mjs";

function isLoopbackAddressOf(url, damAddress) {
  try {
    const wanted = new URL(damAddress);
    const given = new URL(url);
    const loopback = ["127.0.0.1", "localhost", "[::1]"];
    return (
      loopback.includes(given.hostname) &&
      given.port === wanted.port &&
      given.protocol === wanted.protocol
    );
  } catch {
    return false;
  }
}

export function agentRoutes(world) {
  return (app) => {
    app.get("/api/v1/info/version", async () => ({
      status: "success",
      data: { version: world.agent.version, name: "Tesmar Sync" },
    }));

    app.post("/api/v1/sessions/dam", async (request) => {
      const { login, password, url } = bodyOf(request);
      if (typeof login !== "string" || typeof password !== "string" || typeof url !== "string") {
        return fail("Validation error: login, password and url are required.");
      }
      if (!isLoopbackAddressOf(url, world.damAddress)) {
        return { status: "error", error: { message: `Could not reach the DAM server at ${url}` } };
      }
      const session = world.sessions.login(login, password, url);
      if (!session) return fail("Validation error: Unable to log in with provided credentials.");
      return {
        status: "success",
        data: {
          account_key: session.key,
          qzport: world.agent.qzport,
          charset: world.agent.charset,
          company: world.company,
          user: session.user,
        },
      };
    });

    app.get("/api/v1/dam/projects", async (request) =>
      asRecord(() => {
        const { user } = sessionOf(request, world);
        return [...world.catalog.projects.values()]
          .filter((p) => p.members.has(user))
          .sort((a, b) => a.name.localeCompare(b.name))
          .map((p) => ({ project_id: p.id, project_name: p.name, description: p.description }));
      }),
    );

    app.get("/api/v1/dam/project/:project/repositories", async (request) =>
      asRecord(() => {
        const session = sessionOf(request, world);
        const project = world.catalog.projects.get(request.params.project);
        if (!project) throw new AgentError(`Project '${request.params.project}' not found.`);
        if (!project.members.has(session.user)) {
          throw new AgentError(`You do not have access to project '${project.id}'.`);
        }
        const damAddress = new URL(session.damUrl).origin;
        const repositories = world.catalog.collectionsOf(project.id).map((c) => ({
          id: c.id,
          name: c.name,
          path: c.path,
          thumbnail_url: c.cover ? `${damAddress}/api/thumbnails/collection-${c.id}.png` : null,
          created_by: c.createdBy,
          created_at: c.createdAt.toISOString(),
          workspaces: world.workspaces
            .ownedBy(session.user, c.path)
            .map((w) => world.workspaces.recordOf(w)),
        }));
        return { repositories };
      }),
    );

    const workspaceOperation = (operation) => async (request) =>
      asRecord(() => {
        const { workspace } = workspaceRequest(request, world);
        return operation(workspace, bodyOf(request));
      });

    app.post(
      "/api/v1/workspace/sync",
      workspaceOperation((w, body) => world.workspaces.sync(w, body.files)),
    );
    app.post(
      "/api/v1/workspace/submit",
      workspaceOperation((w, body) => world.workspaces.submit(w, body.files, body.description)),
    );
    app.post(
      "/api/v1/workspace/resolve",
      workspaceOperation((w, body) => world.workspaces.resolve(w, body.files, body.flags)),
    );
    app.post(
      "/api/v1/workspace/revert",
      workspaceOperation((w, body) => world.workspaces.revert(w, body.files, body.clientFiles)),
    );
    app.post(
      "/api/v1/workspace/reconcile",
      workspaceOperation((w) => world.workspaces.reconcile(w)),
    );
    app.get(
      "/api/v1/workspace/config",
      workspaceOperation((w) => {
        if (w.config === null)
          throw new AgentError(`No configuration written for client '${w.client}'.`);
        return { content: w.config };
      }),
    );
    app.post(
      "/api/v1/workspace/config",
      workspaceOperation((w, body) => {
        if (typeof body.content !== "string")
          throw new AgentError("Config content must be a text.");
        w.config = body.content;
        return { content: w.config };
      }),
    );
  };
}
