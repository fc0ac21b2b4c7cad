// What the sync agent checks on each request, in this order: the header set (its form, and the
// account key where the request needs one), then the version-control ticket of the user named in
// X-QZUSER, then the workspace named in X-QZCLIENT and X-QZROOT. Header members that the panel
// leaves out arrive as the text "undefined". A request of the wrong form is a bad request; only a
// well-formed request whose session has expired or is unknown gets the expired-login text.
import path from "node:path";

import { AgentError, expiredTicket } from "../model/result-record.mjs";
import { accountKeyOf } from "./account-key-header.mjs";
import { BadRequest, noteRefusal } from "./request-refusal.mjs";

/** The panel's agent header set: every request that carries it carries all eight headers. */
const HEADER_SET = [
  "Content-Type",
  "X-DAMURL",
  "X-QZUSER",
  "X-QZPORT",
  "X-QZCLIENT",
  "X-QZROOT",
  "X-QZCHARSET",
  "Authorization",
];

export function given(value) {
  return typeof value === "string" && value !== "" && value !== "undefined";
}

function headerOf(request, name) {
  return request.headers[name.toLowerCase()];
}

function checkContentType(request) {
  const type = headerOf(request, "Content-Type");
  if (!/^application\/json\b/i.test(type ?? "")) {
    throw new BadRequest(`Content-Type must be "application/json", not '${type ?? "(none)"}'.`);
  }
}

/** The account key of the Authorization value, which must have the quoted form. */
function accountKeyFrom(request) {
  const authorization = headerOf(request, "Authorization");
  if (authorization === undefined) throw new BadRequest("the Authorization header is missing.");
  const key = accountKeyOf(authorization);
  if (key === null) {
    throw new BadRequest(
      `Authorization must be "account_key='<key>'" (the double quotes belong to the value, ` +
        `no scheme word), not '${authorization}'.`,
    );
  }
  return key;
}

/** The login sends the DAM address in X-DAMURL and in the body, and no account key of its own. */
export function checkLoginHeaders(request) {
  checkContentType(request);
  accountKeyFrom(request);
  if (!given(headerOf(request, "X-DAMURL")))
    throw new BadRequest("X-DAMURL must hold the DAM address of the login.");
}

/**
 * The agent header set. `key` "required": the request must carry the login's account key;
 * "optional": the text undefined is accepted too, as the panel sends it where it builds the set
 * without the key (workspace creation, resolve, and the others it names).
 */
export function checkHeaderSet(request, world, { key }) {
  const missing = HEADER_SET.filter((name) => headerOf(request, name) === undefined);
  if (missing.length > 0) {
    throw new BadRequest(
      `${missing.length > 1 ? "headers" : "header"} ${missing.join(", ")} missing: the agent header set always carries all of ` +
        `${HEADER_SET.join(", ")} (a member not given as the text undefined).`,
    );
  }
  checkContentType(request);
  const accountKey = accountKeyFrom(request);
  if (!given(headerOf(request, "X-QZUSER")))
    throw new BadRequest("X-QZUSER must name the logged-in user, not 'undefined'.");
  const port = headerOf(request, "X-QZPORT");
  if (port !== world.agent.qzport) {
    throw new BadRequest(
      `X-QZPORT must be the server port of the login ('${world.agent.qzport}'), not '${port}'.`,
    );
  }
  if (!given(headerOf(request, "X-QZCHARSET")))
    throw new BadRequest(`X-QZCHARSET must be a charset or "auto", not 'undefined'.`);
  if (key === "required" && !given(accountKey)) {
    throw new BadRequest(
      "this request needs the account key of the login in Authorization, " +
        "not account_key='undefined'.",
    );
  }
}

/**
 * The live session behind a well-formed request: the one of its account key, or, when the key is
 * the text undefined, the newest of the X-QZUSER user. An expired or unknown session answers the
 * expired-login text.
 */
export function sessionOf(request, world) {
  const user = headerOf(request, "X-QZUSER");
  const key = accountKeyOf(headerOf(request, "Authorization"));
  const session = given(key) ? world.sessions.liveByKey(key) : world.sessions.liveForUser(user);
  if (!session) {
    noteRefusal(request, `no live session for user '${user}': expired, or not logged in.`);
    throw expiredTicket();
  }
  if (session.user !== user) {
    throw new BadRequest(
      `Authorization holds the account key of '${session.user}', but X-QZUSER names '${user}'.`,
    );
  }
  return session;
}

/** The DAM address in X-DAMURL, for requests that the agent passes on to the DAM server. */
export function checkDamAddress(request, session) {
  const address = headerOf(request, "X-DAMURL");
  const sameOrigin = (a, b) => {
    try {
      return new URL(a).origin === new URL(b).origin;
    } catch {
      return false;
    }
  };
  if (!sameOrigin(address, session.damUrl)) {
    throw new BadRequest(
      `X-DAMURL must be the DAM address of the login ('${session.damUrl}'), not '${address}'.`,
    );
  }
}

/**
 * The workspace named in X-QZCLIENT, owned by the session's user; X-QZROOT may be undefined. A
 * workspace the version-control server does not know (also the text undefined) is its refusal.
 */
export function workspaceOf(request, world, session) {
  const refuse = (message) => {
    noteRefusal(request, message);
    return new AgentError(message);
  };
  const client = headerOf(request, "X-QZCLIENT");
  const workspace = given(client) ? world.workspaces.get(client) : null;
  if (!workspace) throw refuse(`Client '${client}' unknown - use 'client' command to create it.`);
  if (workspace.owner !== session.user)
    throw refuse(`Client '${client}' is owned by '${workspace.owner}', not by '${session.user}'.`);
  const root = headerOf(request, "X-QZROOT");
  if (given(root) && path.resolve(root) !== workspace.root)
    throw refuse(`Root '${root}' is not the root of client '${client}' (${workspace.root}).`);
  return workspace;
}

/** Whether X-QZCLIENT names a workspace at all (it holds the text undefined when not given). */
export function namesWorkspace(request) {
  return given(headerOf(request, "X-QZCLIENT"));
}
