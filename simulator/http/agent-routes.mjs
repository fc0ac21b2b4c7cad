// The sync agent's main service (port 3001 under /api/v1/): version, DAM session, projects and
// collections, and the workspace operations sync, submit, resolve, revert, reconcile and config.
import { AgentError, fail } from "../model/result-record.mjs";
import { checkLoginHeaders } from "./agent-checks.mjs";
import { depotPaths, jsonBodyOf, listMember, mustBe, textMember } from "./agent-body-rules.mjs";
import { agentRequest } from "./agent-request.mjs";
import { BadRequest, noteRefusal, refuseAgentRequest } from "./request-refusal.mjs";

const HEAD = "#head";
const RESOLVE_FLAGS = ["", "take-my-changes"];
const CONFIG_KEYS = ["QZPORT", "QZUSER", "QZCLIENT"];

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

/** The workspace configuration: the three lines QZPORT=, QZUSER=, QZCLIENT=, no line feed at the end. */
function configValuesOf(content) {
  const lines = content.split("\n");
  const keys = lines.map((line) => line.slice(0, line.indexOf("=")));
  if (lines.length !== 3 || keys.some((key, i) => key !== CONFIG_KEYS[i])) {
    throw mustBe(
      "content",
      'the three lines "QZPORT=…", "QZUSER=…" and "QZCLIENT=…" joined by line feeds, with none at the end',
      content,
    );
  }
  return Object.fromEntries(lines.map((line, i) => [keys[i], line.slice(keys[i].length + 1)]));
}

export function agentRoutes(world) {
  return (app) => {
    app.get("/api/v1/info/version", async () => ({
      status: "success",
      data: { version: world.agent.version, name: "Tesmar Sync" },
    }));

    app.post("/api/v1/sessions/dam", async (request, reply) => {
      try {
        checkLoginHeaders(request);
        const body = jsonBodyOf(request);
        // The DAM server checks the form of a login; the agent passes its validation error on.
        const missing = ["login", "password", "url"].filter((m) => typeof body[m] !== "string");
        if (missing.length > 0) {
          const message = `Validation error: ${missing.join(", ")}: This field is required.`;
          noteRefusal(request, message);
          return reply.code(400).send(fail(message));
        }
        const { login, password, url } = body;
        if (url !== request.headers["x-damurl"]) {
          throw new BadRequest(
            `the body's url '${url}' and X-DAMURL '${request.headers["x-damurl"]}' must both be the DAM address.`,
          );
        }
        if (!isLoopbackAddressOf(url, world.damAddress)) {
          return {
            status: "error",
            error: { message: `Could not reach the DAM server at ${url}` },
          };
        }
        const session = world.sessions.login(login, password, url);
        if (!session) {
          noteRefusal(request, `wrong user name or password for '${login}'.`);
          return fail("Validation error: Unable to log in with provided credentials.");
        }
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
      } catch (error) {
        if (error instanceof BadRequest) return refuseAgentRequest(request, reply, error.message);
        throw error;
      }
    });

    agentRequest(app, world, {
      method: "GET",
      url: "/api/v1/dam/projects",
      key: "required",
      dam: true,
      answer: ({ session }) =>
        [...world.catalog.projects.values()]
          .filter((p) => p.members.has(session.user))
          .sort((a, b) => a.name.localeCompare(b.name))
          .map((p) => ({ project_id: p.id, project_name: p.name, description: p.description })),
    });

    agentRequest(app, world, {
      method: "GET",
      url: "/api/v1/dam/project/:project/repositories",
      key: "required",
      dam: true,
      answer: ({ session, request }) => repositoriesOf(world, session, request),
    });

    agentRequest(app, world, {
      method: "POST",
      url: "/api/v1/workspace/sync",
      key: "optional",
      workspace: true,
      body: (body) =>
        listMember(body, "files", {
          items: {
            many: `depot paths each followed by "${HEAD}"`,
            article: `a depot path followed by "${HEAD}"`,
          },
          // A real agent also syncs a local path of the workspace; the revision must be named.
          test: (f) => typeof f === "string" && f.length > HEAD.length && f.endsWith(HEAD),
        }),
      answer: ({ workspace, body: files }) => world.workspaces.sync(workspace, files),
    });

    agentRequest(app, world, {
      method: "POST",
      url: "/api/v1/workspace/submit",
      key: "optional",
      workspace: true,
      body: (body) => {
        const files = depotPaths(body);
        if (!Array.isArray(body.flags) || body.flags.length > 0)
          throw mustBe("flags", "an empty list", body.flags);
        return { files, description: textMember(body, "description") };
      },
      answer: ({ workspace, body }) =>
        world.workspaces.submit(workspace, body.files, body.description),
    });

    agentRequest(app, world, {
      method: "POST",
      url: "/api/v1/workspace/resolve",
      key: "optional",
      workspace: true,
      body: (body) => {
        const files = depotPaths(body);
        if (!RESOLVE_FLAGS.includes(body.flags)) {
          throw mustBe(
            "flags",
            'the text "take-my-changes" or the empty text (a text, not a list)',
            body.flags,
          );
        }
        return { files, flags: body.flags };
      },
      answer: ({ workspace, body }) => world.workspaces.resolve(workspace, body.files, body.flags),
    });

    agentRequest(app, world, {
      method: "POST",
      url: "/api/v1/workspace/revert",
      key: "optional",
      workspace: true,
      body: (body) => {
        const files = depotPaths(body);
        const clientFiles = listMember(body, "clientFiles", {
          items: {
            many: "local paths, one for each of files in the same order",
            article: "a local path",
          },
          test: (p) => typeof p === "string" && p !== "",
        });
        if (clientFiles.length !== files.length) {
          throw new BadRequest(
            `clientFiles must hold one local path for each of files (${files.length}); it holds ${clientFiles.length}.`,
          );
        }
        return { files, clientFiles };
      },
      answer: ({ request, workspace, body }) => {
        const sameFiles = body.clientFiles.every((local, i) => {
          try {
            return world.workspaces.depotPathOfLocal(workspace, local) === body.files[i];
          } catch {
            return false;
          }
        });
        if (!sameFiles) {
          const message =
            "clientFiles must be the local paths of files, in the same order, under the workspace root.";
          noteRefusal(request, message);
          throw new AgentError(message);
        }
        return world.workspaces.revert(workspace, body.files);
      },
    });

    agentRequest(app, world, {
      method: "POST",
      url: "/api/v1/workspace/reconcile",
      key: "required",
      workspace: true,
      answer: ({ workspace }) => world.workspaces.reconcile(workspace),
    });

    agentRequest(app, world, {
      method: "GET",
      url: "/api/v1/workspace/config",
      key: "required",
      workspace: true,
      answer: ({ workspace }) => {
        if (workspace.config === null)
          throw new AgentError(`No configuration written for client '${workspace.client}'.`);
        return { content: workspace.config };
      },
    });

    agentRequest(app, world, {
      method: "POST",
      url: "/api/v1/workspace/config",
      key: "required",
      workspace: true,
      body: (body) => configValuesOf(textMember(body, "content")),
      answer: ({ session, workspace, body: values }) => {
        const wanted = {
          QZPORT: world.agent.qzport,
          QZUSER: session.user,
          QZCLIENT: workspace.client,
        };
        for (const key of CONFIG_KEYS) {
          if (values[key] !== wanted[key])
            throw new BadRequest(`content: ${key} must be '${wanted[key]}', not '${values[key]}'.`);
        }
        workspace.config = CONFIG_KEYS.map((key) => `${key}=${values[key]}`).join("\n");
        return { content: workspace.config };
      },
    });
  };
}

function repositoriesOf(world, session, request) {
  const project = world.catalog.projects.get(request.params.project);
  if (!project) throw new AgentError(`Project '${request.params.project}' not found.`);
  if (!project.members.has(session.user))
    throw new AgentError(`You do not have access to project '${project.id}'.`);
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
}
