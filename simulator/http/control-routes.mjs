// The control interface over HTTP, on a port of its own, for tests that run the simulator in
// another process and for the demo. Each route calls the control object of the same name.

const ACTIONS = {
  "POST /control/other-user/open": (c, b) => c.otherUserOpens(b.depotPath, b),
  "POST /control/other-user/lock": (c, b) => c.otherUserLocks(b.depotPath, b),
  "POST /control/other-user/release": (c, b) => c.otherUserReleases(b.depotPath),
  "POST /control/other-user/submit": (c, b) => c.otherUserSubmits(b.depotPath, b),
  "POST /control/thumbnail-elsewhere": (c, b) => c.thumbnailElsewhere(b.depotPath),
  "POST /control/session/expire": (c, b) => c.expireSession(b.user),
  "POST /control/agent/version": (c, b) => c.setAgentVersion(b.version),
  "POST /control/agent/stop": (c) => c.stopAgent(),
  "POST /control/agent/start": (c) => c.startAgent(),
  "POST /control/agent/restart": (c) => c.restartAgent(),
  "POST /control/faults": (c, b) => ({ id: c.addFault(b) }),
  "DELETE /control/faults": (c) => c.clearFaults(),
  "POST /control/large-collection": (c, b) => c.addLargeCollection(b),
  "POST /control/large-project-list": (c, b) => c.addLargeProjectList(b),
  "GET /control/requests": (c, b, q) => c.requests(q),
  "GET /control/refusals": (c) => c.refusals(),
  "DELETE /control/requests": (c) => c.clearRequests(),
};

export function controlRoutes(control) {
  return (app) => {
    for (const [route, action] of Object.entries(ACTIONS)) {
      const [method, url] = route.split(" ");
      app.route({
        method,
        url,
        handler: async (request, reply) => {
          try {
            const result = await action(control, request.body ?? {}, request.query);
            return { ok: true, result: result ?? null };
          } catch (error) {
            return reply.code(400).send({ ok: false, error: error.message });
          }
        },
      });
    }
    app.get("/control/workspaces/:client", async (request, reply) => {
      const workspace = control.workspace(request.params.client);
      return workspace
        ? { ok: true, result: workspace }
        : reply.code(404).send({ ok: false, error: "No such workspace" });
    });
  };
}
