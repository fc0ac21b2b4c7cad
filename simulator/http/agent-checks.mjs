// What the sync agent checks on each request: the version-control ticket of the user named in
// X-QZUSER (and the account key, when one is sent), and the workspace named in X-QZCLIENT and
// X-QZROOT. Header members that the panel leaves out arrive as the text "undefined".
import path from "node:path";

import { AgentError, expiredTicket } from "../model/result-record.mjs";
import { accountKeyOf } from "./account-key-header.mjs";

function given(value) {
  return typeof value === "string" && value !== "" && value !== "undefined";
}

/** The live session of the request's user; an unknown, expired or foreign key counts as expired. */
export function sessionOf(request, world) {
  const session = world.sessions.liveForUser(request.headers["x-qzuser"]);
  if (!session) throw expiredTicket();
  const key = accountKeyOf(request.headers.authorization);
  if (given(key) && world.sessions.liveByKey(key)?.user !== session.user) throw expiredTicket();
  return session;
}

export function workspaceOf(request, world, session) {
  const client = request.headers["x-qzclient"];
  const workspace = given(client) ? world.workspaces.get(client) : null;
  if (!workspace)
    throw new AgentError(`Client '${client}' unknown - use 'client' command to create it.`);
  if (workspace.owner !== session.user) {
    throw new AgentError(
      `Client '${client}' is owned by '${workspace.owner}', not by '${session.user}'.`,
    );
  }
  const root = request.headers["x-qzroot"];
  if (given(root) && path.resolve(root) !== workspace.root) {
    throw new AgentError(
      `Root '${root}' is not the root of client '${client}' (${workspace.root}).`,
    );
  }
  return workspace;
}

/** Session and workspace of a workspace request. */
export function workspaceRequest(request, world) {
  const session = sessionOf(request, world);
  return { session, workspace: workspaceOf(request, world, session) };
}

export function bodyOf(request) {
  return request.body !== null && typeof request.body === "object" ? request.body : {};
}
