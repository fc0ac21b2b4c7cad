// The agent's version-control bridge (port 3002 under /api/v1/): workspace creation, fstat,
// opened and lock.
import { depotPaths, listMember, mustBe, textMember } from "./agent-body-rules.mjs";
import { agentRequest } from "./agent-request.mjs";

export function bridgeRoutes(world) {
  return (app) => {
    // The panel creates a workspace with a header set that has neither account key nor workspace.
    agentRequest(app, world, {
      method: "PUT",
      url: "/api/v1/workspace",
      key: "optional",
      body: (body) => {
        const [Client, Root, Stream] = ["Client", "Root", "Stream"].map((member) =>
          textMember(body, member, { nonEmpty: true }),
        );
        if (body.Options !== "allwrite")
          throw mustBe("Options", 'the text "allwrite"', body.Options);
        return { Client, Root, Stream, Options: body.Options };
      },
      answer: ({ session, body }) =>
        world.workspaces.recordOf(world.workspaces.create({ ...body, owner: session.user })),
    });

    agentRequest(app, world, {
      method: "POST",
      url: "/api/v1/fstat",
      key: "optional",
      workspace: true,
      body: (body) =>
        listMember(body, "files", {
          items: { one: "depot or local path", article: "a depot or local path" },
          test: (file) => typeof file === "string" && file !== "",
          length: 1,
        }),
      answer: ({ workspace, body: [file] }) => world.workspaces.fstat(workspace, file),
    });

    agentRequest(app, world, {
      method: "GET",
      url: "/api/v1/opened",
      key: "required",
      workspace: true,
      answer: ({ workspace }) => world.workspaces.opened(workspace),
    });

    agentRequest(app, world, {
      method: "POST",
      url: "/api/v1/lock",
      key: "required",
      workspace: true,
      body: (body) => depotPaths(body),
      answer: ({ workspace, body: files }) => world.workspaces.lock(workspace, files),
    });
  };
}
