// What the services check: the login, the Authorization value on the asset server, the session
// behind the agent's operations, and the workspace headers of workspace requests.
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { TICKET_EXPIRED } from "./model/result-record.mjs";
import {
  agentHeaders,
  call,
  createWorkspace,
  damHeaders,
  login,
  setUpSimulator,
} from "./test-support.mjs";

const STREAM = "//harbor_stream/props/main";
const LANTERN = `${STREAM}/lantern.blend`;

let simulator;

setUpSimulator({ login: false }, (started) => ({ simulator } = started));

const postLogin = (body) =>
  call(`${simulator.agentUrls.agent}/sessions/dam`, {
    method: "POST",
    headers: {
      "Content-Type": "application/json",
      "X-DAMURL": String(body.url),
      Authorization: `"account_key='undefined'"`,
    },
    body,
  });

describe("login through the sync agent", () => {
  it("answers the session fields the panel stores", async () => {
    const answer = await postLogin({ login: "alice", password: "tesmar", url: simulator.damUrl });
    expect(answer.json).toEqual({
      status: "success",
      data: {
        account_key: expect.stringMatching(/^[0-9a-f]{40}$/),
        qzport: expect.any(String),
        charset: expect.any(String),
        company: "tesmar-demo",
        user: "alice",
      },
    });
  });

  it.each([
    ["a wrong password", { login: "alice", password: "nope" }],
    ["an unknown user", { login: "mallory", password: "tesmar" }],
    ["no password", { login: "alice" }],
  ])("refuses %s with a validation error", async (_name, fields) => {
    const answer = await postLogin({ url: simulator.damUrl, ...fields });
    expect(answer.json.status).toBe("fail");
    expect(answer.json.error.message).toContain("Validation error");
  });

  it("answers an error record for a DAM address it cannot reach", async () => {
    const answer = await postLogin({
      login: "alice",
      password: "tesmar",
      url: "http://127.0.0.1:1",
    });
    expect(answer.json).toMatchObject({ status: "error", error: { message: expect.any(String) } });
  });
});

describe("Authorization on the asset server", () => {
  let session;
  beforeAll(async () => {
    session = await login(simulator);
  });

  const projectsUrl = () => `${simulator.damUrl}/api/projects?limit=0&offset=0&order=asc&sort=name`;

  it.each([
    ["the account-key form with its double quotes", (key) => `"account_key='${key}'"`, 200],
    ["no double quotes", (key) => `account_key='${key}'`, 401],
    ["a scheme word", (key) => `Token "account_key='${key}'"`, 401],
    ["the bare key", (key) => key, 401],
    ["an unknown key", () => `"account_key='0000'"`, 401],
    ["the key undefined", () => `"account_key='undefined'"`, 401],
  ])("answers %s with status %i", async (_name, valueOf, status) => {
    const answer = await call(projectsUrl(), {
      headers: { Authorization: valueOf(session.account_key) },
    });
    expect(answer.status).toBe(status);
    expect(answer.json === undefined).toBe(false);
  });

  it("refuses a request without Authorization, thumbnails included", async () => {
    expect((await call(projectsUrl())).status).toBe(401);
    expect((await call(`${simulator.damUrl}/api/thumbnails/collection-1.png`)).status).toBe(401);
  });
});

describe("expired session", () => {
  let session;
  let workspace;
  beforeAll(async () => {
    session = await login(simulator, "carol");
    workspace = await createWorkspace(simulator, session, {
      client: "carol-props-ws",
      stream: STREAM,
    });
    await workspace.request("agent", "POST", "/workspace/sync", { files: [`${LANTERN}#head`] });
    simulator.control.expireSession("carol");
  });

  // [service, method, route, body]
  const AGENT_REQUESTS = [
    ["agent", "GET", "/dam/projects"],
    ["agent", "GET", "/dam/project/harbor/repositories"],
    ["agent", "POST", "/workspace/sync", { files: [`${LANTERN}#head`] }],
    ["agent", "POST", "/workspace/submit", { files: [LANTERN], flags: [], description: "x" }],
    ["agent", "POST", "/workspace/revert", { files: [LANTERN], clientFiles: ["lantern.blend"] }],
    ["agent", "POST", "/workspace/reconcile"],
    ["bridge", "POST", "/fstat", { files: [LANTERN] }],
    ["bridge", "GET", "/opened"],
    ["bridge", "POST", "/lock", { files: [LANTERN] }],
  ];

  it.each(AGENT_REQUESTS)(
    "fails %s %s %s with the expired-login text in error",
    async (service, method, route, body) => {
      const answer = await workspace.request(service, method, route, body);
      expect(answer.json.status).toBe("fail");
      expect(JSON.stringify(answer.json.error)).toContain(TICKET_EXPIRED);
    },
  );

  it("refuses the old account key on the asset server", async () => {
    const answer = await call(`${simulator.damUrl}/api/projects?limit=0`, {
      headers: damHeaders(session),
    });
    expect(answer.status).toBe(401);
  });

  it("leaves other users' sessions alive, and a new login works again", async () => {
    const alice = await login(simulator, "alice");
    expect(
      (await call(`${simulator.agentUrls.agent}/dam/projects`, { headers: agentHeaders(alice) }))
        .json.status,
    ).toBe("success");
    const carol = await login(simulator, "carol");
    expect(
      (await call(`${simulator.agentUrls.agent}/dam/projects`, { headers: agentHeaders(carol) }))
        .json.status,
    ).toBe("success");
  });
});

describe("sessions and the agent's life", () => {
  const projectsOf = (session) =>
    call(`${simulator.agentUrls.agent}/dam/projects`, { headers: agentHeaders(session) });
  const assetServerProjectsOf = (session) =>
    call(`${simulator.damUrl}/api/projects?limit=0`, { headers: damHeaders(session) });

  it("keeps a session for whoever holds its key until the agent restarts, which forgets them all", async () => {
    const alice = await login(simulator, "alice");
    const bob = await login(simulator, "bob");
    // A later panel with the same key, as after a restart of the panel.
    expect((await projectsOf({ ...alice })).json.status).toBe("success");

    await simulator.control.restartAgent();
    // The restart closed this test's kept-alive connections to the agent: the first use of each
    // fails, as a browser's would before it connects anew.
    for (let tries = 0; tries < 5; tries++) {
      const answered = await call(`${simulator.agentUrls.agent}/info/version`).then(
        () => true,
        () => false,
      );
      if (answered) break;
    }
    for (const session of [alice, bob]) {
      const answer = await projectsOf(session);
      expect(answer.json.status).toBe("fail");
      expect(JSON.stringify(answer.json.error)).toContain(TICKET_EXPIRED);
      expect((await assetServerProjectsOf(session)).status).toBe(401);
    }
    const again = await login(simulator, "alice");
    expect((await projectsOf(again)).json.status).toBe("success");
  });
});

describe("workspace headers", () => {
  let session;
  let workspace;
  beforeAll(async () => {
    session = await login(simulator, "alice");
    workspace = await createWorkspace(simulator, session, {
      client: "alice-headers-ws",
      stream: STREAM,
    });
  });

  const fstatWith = (headers) =>
    call(`${simulator.agentUrls.bridge}/fstat`, {
      method: "POST",
      headers,
      body: { files: [LANTERN] },
    });

  it.each([
    [
      "the workspace and its root",
      () => ({ client: workspace.client, root: workspace.root }),
      "success",
    ],
    [
      "the workspace without a root, as the Versions view sends it",
      () => ({ client: workspace.client }),
      "success",
    ],
    ["no workspace", () => ({ root: workspace.root }), "fail"],
    ["an unknown workspace", () => ({ client: "nobody-ws", root: workspace.root }), "fail"],
    ["another root", () => ({ client: workspace.client, root: "/tmp" }), "fail"],
    ["another user's workspace", () => ({ client: workspace.client }), "fail", "bob"],
  ])("with %s the status is %s", async (_name, headersOf, status, user = "alice") => {
    const asUser = user === "alice" ? session : await login(simulator, user);
    const answer = await fstatWith(agentHeaders(asUser, headersOf()));
    expect(answer.json.status).toBe(status);
  });

  it("needs a live session of the X-QZUSER user even when no account key is sent", async () => {
    const headers = agentHeaders(
      { ...session, user: "nobody", account_key: undefined },
      { client: workspace.client },
    );
    const answer = await fstatWith(headers);
    expect(JSON.stringify(answer.json.error)).toContain(TICKET_EXPIRED);
  });
});
