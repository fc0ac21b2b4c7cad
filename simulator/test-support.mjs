// Helpers for the simulator's tests: the set-up they share (a simulator on free ports with a
// logged-in user), requests with the header sets the panel sends, and the panel's recent-assets
// search body.
import { mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { afterAll, afterEach, beforeAll, beforeEach } from "vitest";

import { accountKeyHeader } from "./http/account-key-header.mjs";
import { startSimulator } from "./simulator.mjs";

// The body of the panel's recent-assets search, as the panel sends it.
export { RECENT_ASSETS_SEARCH as RECENT_ASSETS_BODY } from "../panel/api/assetServer.js";

export async function startTestSimulator() {
  return startSimulator({
    dataDir: mkdtempSync(path.join(tmpdir(), "tesmar-simulator-test-")),
    damPort: 0,
    agentPorts: { agent: 0, bridge: 0, watcher: 0 },
    watchIntervalMs: 50,
  });
}

/**
 * The set-up every test file shares: a simulator on free ports, started before the file's tests
 * (before each test with `each`), with alice logged in unless `login` is false and, with
 * `workspace` (a function giving { client, stream }), a workspace of hers; closed afterwards.
 * `onStart` receives { simulator, session, workspace } each time one has started.
 */
export function setUpSimulator({ each = false, login: logIn = true, workspace } = {}, onStart) {
  const [before, after] = each ? [beforeEach, afterEach] : [beforeAll, afterAll];
  let simulator;
  before(async () => {
    simulator = await startTestSimulator();
    const session = logIn ? await login(simulator) : undefined;
    const created = workspace ? await createWorkspace(simulator, session, workspace()) : undefined;
    onStart({ simulator, session, workspace: created });
  });
  after(() => simulator.close());
}

export function newFolder() {
  return mkdtempSync(path.join(tmpdir(), "tesmar-workspace-test-"));
}

/** The agent header set; members not given are sent as the text undefined, as the panel does. */
export function agentHeaders(session = {}, { client, root } = {}) {
  return {
    "Content-Type": "application/json",
    "X-DAMURL": String(session.damUrl),
    "X-QZUSER": String(session.user),
    "X-QZPORT": String(session.qzport),
    "X-QZCLIENT": String(client),
    "X-QZROOT": String(root),
    "X-QZCHARSET": session.qzcharset || "auto",
    Authorization: accountKeyHeader(session.account_key),
  };
}

export function damHeaders(session) {
  return {
    "Content-Type": "application/json",
    Authorization: accountKeyHeader(session.account_key),
  };
}

/** Sends a request and reads the answer as the panel does: text, then JSON where it parses. */
export async function call(url, { method = "GET", headers, body } = {}) {
  const response = await fetch(url, {
    method,
    headers,
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const text = await response.text();
  let json;
  try {
    json = JSON.parse(text);
  } catch {
    json = undefined;
  }
  return { status: response.status, headers: response.headers, text, json };
}

export async function login(simulator, user = "alice", password = "tesmar") {
  const answer = await call(`${simulator.agentUrls.agent}/sessions/dam`, {
    method: "POST",
    headers: {
      "Content-Type": "application/json",
      "X-DAMURL": simulator.damUrl,
      Authorization: `"account_key='undefined'"`,
    },
    body: { login: user, password, url: simulator.damUrl },
  });
  const { data } = answer.json;
  return {
    damUrl: simulator.damUrl,
    user,
    account_key: data.account_key,
    qzport: data.qzport,
    qzcharset: data.charset,
  };
}

/** A workspace client: creates the workspace and sends workspace requests with its headers. */
export async function createWorkspace(simulator, session, { client, stream }) {
  const root = newFolder();
  const created = await call(`${simulator.agentUrls.bridge}/workspace`, {
    method: "PUT",
    headers: agentHeaders({ ...session, account_key: undefined }),
    body: { Client: client, Root: root, Stream: stream, Options: "allwrite" },
  });
  if (created.json?.status !== "success") throw new Error(`workspace not created: ${created.text}`);
  const headers = agentHeaders(session, { client, root });
  const request = (service, method, route, body) =>
    call(`${simulator.agentUrls[service]}${route}`, { method, headers, body });
  return { client, root, stream, headers, request };
}
