// The control interface: fault switches on any endpoint, the agent's version, stopping and
// restarting the agent, bulk data, the request log, the HTTP control port, and no CORS headers.
import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";

import { agentHeaders, call, damHeaders, login, setUpSimulator } from "./test-support.mjs";

let simulator;
let session;

setUpSimulator({}, (started) => ({ simulator, session } = started));
beforeEach(() => simulator.control.clearFaults());

const versionUrl = () => `${simulator.agentUrls.agent}/info/version`;
const projectsUrl = () => `${simulator.damUrl}/api/projects?limit=0&offset=0&order=asc&sort=name`;

describe("faults", () => {
  // [kind, service, path, url of a request it hits, check of the answer (or of { error })]
  const FAULTS = [
    [
      "non-json",
      "agent",
      "/api/v1/info/version",
      versionUrl,
      (a) => {
        expect(a.status).toBe(200);
        expect(a.json).toBeUndefined();
        expect(a.text).toMatch(/^<html>/);
      },
    ],
    ["empty", "dam", "/api/projects", projectsUrl, (a) => expect(a.text).toBe("")],
    [
      "status-500",
      "agent",
      "/api/v1/info/version",
      versionUrl,
      (a) => {
        expect(a.status).toBe(500);
        expect(a.json).toMatchObject({ status: "error", error: { message: expect.any(String) } });
      },
    ],
    [
      "status-500",
      "dam",
      "/api/*",
      projectsUrl,
      (a) => {
        expect(a.status).toBe(500);
        expect(a.json).toEqual(expect.any(Object));
      },
    ],
    [
      "expired",
      "agent",
      "/api/v1/info/version",
      versionUrl,
      (a) =>
        expect(a.json).toEqual({
          status: "fail",
          error: {
            message: "Version-control login failed.",
            qzmessage: "Zorvex password (QZPASSWD) invalid or unset",
          },
        }),
    ],
    [
      "expired",
      "dam",
      "/api/projects",
      projectsUrl,
      (a) => expect(a).toMatchObject({ status: 401, json: { detail: "Invalid token." } }),
    ],
    [
      "refused",
      "dam",
      "/api/projects",
      projectsUrl,
      (a) => expect(a.error).toBeInstanceOf(TypeError),
    ],
  ];

  it.each(FAULTS)("%s on %s %s changes the answer", async (kind, service, path, urlOf, check) => {
    simulator.control.addFault({ kind, service, path });
    check(await call(urlOf(), { headers: damHeaders(session) }).catch((error) => ({ error })));
  });

  it("closes only the connections of the requests it hits", async () => {
    simulator.control.addFault({ kind: "refused", service: "dam", path: "/api/projects" });
    await expect(fetch(projectsUrl(), { headers: damHeaders(session) })).rejects.toThrow();
    expect((await call(versionUrl())).json.status).toBe("success");
  });

  it("tells requests to one path apart by their query members", async () => {
    simulator.control.addFault({
      kind: "empty",
      service: "dam",
      path: "/api/projects",
      query: { search_term: "nim" },
    });
    const search = (term) =>
      call(`${simulator.damUrl}/api/projects?limit=10&offset=0&order=asc&search_term=${term}`, {
        headers: damHeaders(session),
      });
    expect((await search("nim")).text).toBe("");
    expect((await search("aur")).json.results).toHaveLength(1);
    expect((await call(projectsUrl(), { headers: damHeaders(session) })).json.results).toHaveLength(
      3,
    );
  });

  it("hits only requests without a member given as null", async () => {
    simulator.control.addFault({
      kind: "empty",
      service: "dam",
      path: "/api/projects",
      query: { search_term: null },
    });
    expect((await call(projectsUrl(), { headers: damHeaders(session) })).text).toBe("");
    const search = await call(`${simulator.damUrl}/api/projects?search_term=nim`, {
      headers: damHeaders(session),
    });
    expect(search.json.results).toHaveLength(1);
  });

  it("answers a 500 with the JSON result record it was given", async () => {
    const record = { status: "fail", error: { message: "Submit failed.", qzmessage: "disk full" } };
    simulator.control.addFault({
      kind: "status-500",
      service: "agent",
      path: "/api/v1/workspace/submit",
      record,
    });
    const answer = await call(`${simulator.agentUrls.agent}/workspace/submit`, {
      method: "POST",
      headers: agentHeaders(session),
      body: {},
    });
    expect(answer).toMatchObject({ status: 500, json: record });
  });

  it("holds a slow answer back for the given time and then answers normally", async () => {
    simulator.control.addFault({
      kind: "slow",
      service: "agent",
      path: "/api/v1/info/version",
      delayMs: 300,
    });
    const started = Date.now();
    const answer = await call(versionUrl());
    expect(Date.now() - started).toBeGreaterThanOrEqual(290);
    expect(answer.json.status).toBe("success");
  });

  describe("answers that arrive in parts", () => {
    const DELAY_MS = 400;
    const treeUrl = (collection, folder) =>
      encodeURI(
        `${simulator.damUrl}/api/qz/tree?project_id=aurora&repository_id=${collection}&include=all_comments&file_reviews&path=${folder}`,
      );
    const LARGE = "parted-library";
    beforeAll(() => simulator.control.addLargeCollection({ collectionName: LARGE }));

    /**
     * Reads an answer as the panel's body reader does, noting when each part came: gives the
     * status, the announced length, the bytes received, the read's error (or null) and the
     * longest pause in the body (from the headers on) with the bytes received before it.
     */
    async function receive(url) {
      const response = await fetch(url, { headers: damHeaders(session) });
      const parts = [{ at: performance.now(), bytes: new Uint8Array() }];
      let error = null;
      try {
        const reader = response.body.getReader();
        for (let read = await reader.read(); !read.done; read = await reader.read())
          parts.push({ at: performance.now(), bytes: read.value });
      } catch (readError) {
        error = readError;
      }
      const pause = { ms: 0, bytesBefore: 0 };
      let received = 0;
      parts.forEach(({ at, bytes }, i) => {
        if (i > 0 && at - parts[i - 1].at > pause.ms)
          Object.assign(pause, { ms: at - parts[i - 1].at, bytesBefore: received });
        received += bytes.length;
      });
      return {
        status: response.status,
        contentLength: Number(response.headers.get("content-length")),
        body: Buffer.concat(parts.map((p) => p.bytes)),
        error,
        pause,
      };
    }

    /** The unfaulted answer, then the same request's answer with the fault hitting it once. */
    async function withAndWithout(fault, urlOf) {
      const url = urlOf();
      const whole = await receive(url);
      simulator.control.addFault({ ...fault, delayMs: DELAY_MS, times: 1 });
      simulator.control.clearRequests();
      const faulted = await receive(url);
      const [logged] = simulator.control.requests({ path: new URL(url).pathname });
      return { whole, faulted, loggedStatus: logged.statusCode };
    }

    // [case, fault members, url, bytes of the body sent before the tail (from its length)]
    it.each([
      [
        "the 10,000-file folder (tail 1024 by default)",
        {},
        () => treeUrl(LARGE, "generated"),
        (n) => n - 1024,
      ],
      ["the project list (tail of 100)", { tailBytes: 100 }, projectsUrl, (n) => n - 100],
      [
        "a 404 listing (tail of 10)",
        { tailBytes: 10 },
        () => treeUrl("vehicles", "nothing"),
        (n) => n - 10,
      ],
      [
        "the agent's version (tail of 20)",
        { service: "agent", tailBytes: 20 },
        versionUrl,
        (n) => n - 20,
      ],
      [
        "the project list (tail longer than the body: only the headers at once)",
        { tailBytes: 1e6 },
        projectsUrl,
        () => 0,
      ],
    ])(
      "held-end on %s sends all but the tail at once and the tail after the delay",
      async (_case, members, urlOf, sentAtOnce) => {
        const { whole, faulted, loggedStatus } = await withAndWithout(
          { kind: "held-end", service: "dam", ...members },
          urlOf,
        );
        expect(faulted).toMatchObject({
          status: whole.status,
          contentLength: whole.body.length,
          error: null,
        });
        expect(faulted.body.equals(whole.body)).toBe(true);
        expect(faulted.pause.bytesBefore).toBe(sentAtOnce(whole.body.length));
        expect(faulted.pause.ms).toBeGreaterThan(DELAY_MS / 2);
        expect(loggedStatus).toBe(whole.status);
      },
    );

    // [case, fault members, url, bytes of the body sent before the end (from its length)]
    it.each([
      [
        "the 10,000-file folder (its first half)",
        {},
        () => treeUrl(LARGE, "generated"),
        (n) => Math.floor(n / 2),
      ],
      ["the project list (all but 100 bytes)", { tailBytes: 100 }, projectsUrl, (n) => n - 100],
      [
        "a 404 listing (its first half)",
        {},
        () => treeUrl("vehicles", "nothing"),
        (n) => Math.floor(n / 2),
      ],
      [
        "the agent's version (its first half)",
        { service: "agent" },
        versionUrl,
        (n) => Math.floor(n / 2),
      ],
    ])(
      "cut-short on %s sends the start of the body, then closes the connection",
      async (_case, members, urlOf, sent) => {
        const { whole, faulted, loggedStatus } = await withAndWithout(
          { kind: "cut-short", service: "dam", ...members },
          urlOf,
        );
        expect(faulted).toMatchObject({ status: whole.status, contentLength: whole.body.length });
        expect(faulted.error).toBeInstanceOf(TypeError);
        expect(faulted.body.equals(whole.body.subarray(0, sent(whole.body.length)))).toBe(true);
        expect(loggedStatus).toBe(whole.status);
      },
    );

    // How an answer came: cut short, with a held end, or whole at once.
    const shapeOf = ({ error, pause }) =>
      error ? "cut" : pause.ms > DELAY_MS / 2 ? "held" : "whole";

    it.each([
      ["held-end", "held"],
      ["cut-short", "cut"],
    ])("%s stops after `times` requests, and the next is answered whole", async (kind, shape) => {
      simulator.control.addFault({
        kind,
        service: "dam",
        path: "/api/projects",
        delayMs: DELAY_MS,
        times: 2,
      });
      const answers = [];
      for (let i = 0; i < 3; i++) answers.push(await receive(projectsUrl()));
      expect(answers.map(shapeOf)).toEqual([shape, shape, "whole"]);
      expect(JSON.parse(answers[2].body).results).toHaveLength(3);
    });
  });

  it("hits only its own service, method and path, and stops after `times` requests", async () => {
    simulator.control.addFault({
      kind: "empty",
      service: "bridge",
      method: "GET",
      path: "/api/v1/opened",
      times: 1,
    });
    expect((await call(versionUrl())).json.status).toBe("success");
    const opened = () =>
      call(`${simulator.agentUrls.bridge}/opened`, {
        headers: agentHeaders(session, { client: "alice-aurora-vehicles-ws" }),
      });
    expect((await opened()).text).toBe("");
    expect((await opened()).json.status).toBe("success");
  });

  it.each([
    [{ kind: "explode" }, /explode/],
    [{ kind: "held-end", tailBytes: 0 }, /tailBytes/],
    [{ kind: "cut-short", tailBytes: 1.5 }, /tailBytes/],
  ])("refuses a fault with %o", (fault, reason) => {
    expect(() => simulator.control.addFault(fault)).toThrow(reason);
  });
});

describe("agent version and agent stop", () => {
  it("answers the version that was set", async () => {
    simulator.control.setAgentVersion("2022.0.9");
    expect((await call(versionUrl())).json.data.version).toBe("2022.0.9");
    simulator.control.setAgentVersion("2022.2.1");
  });

  it("refuses connections on all three agent ports while stopped, and answers on the same ports again after a start", async () => {
    const urls = simulator.agentUrls;
    await simulator.control.stopAgent();
    for (const url of [urls.agent, urls.bridge, urls.watcher]) {
      await expect(fetch(`${url}/info/version`)).rejects.toThrow();
    }
    expect((await call(projectsUrl(), { headers: damHeaders(session) })).status).toBe(200);
    await simulator.control.startAgent();
    expect(simulator.agentUrls).toEqual(urls);
    expect((await call(versionUrl())).json.status).toBe("success");
  });
});

describe("bulk data", () => {
  it("adds a collection with 10,000 files in one folder", async () => {
    simulator.control.addLargeCollection();
    const url = encodeURI(
      `${simulator.damUrl}/api/qz/tree?project_id=aurora&repository_id=big-library&include=all_comments&file_reviews&path=generated`,
    );
    const answer = await call(url, { headers: damHeaders(session) });
    expect(answer.json.children).toHaveLength(10000);
    const collections = await call(`${simulator.agentUrls.agent}/dam/project/aurora/repositories`, {
      headers: agentHeaders(session),
    });
    expect(collections.json.data.repositories.map((c) => c.name)).toContain("big-library");
  });

  it("adds 5,000 projects to both project lists", async () => {
    simulator.control.addLargeProjectList();
    const all = await call(projectsUrl(), { headers: damHeaders(session) });
    expect(all.json.results).toHaveLength(5003);
    const mine = await call(`${simulator.agentUrls.agent}/dam/projects`, {
      headers: agentHeaders(session),
    });
    expect(mine.json.data).toHaveLength(5002);
  });
});

describe("request log", () => {
  it("records method, path, headers and body of every request, on every service", async () => {
    simulator.control.clearRequests();
    const headers = agentHeaders(session, { client: "alice-aurora-vehicles-ws" });
    await call(`${simulator.agentUrls.bridge}/fstat`, {
      method: "POST",
      headers,
      body: { files: ["//aurora_stream/vehicles/main/logo.svg"] },
    });
    await call(`${simulator.damUrl}/api/nothing-here`, { headers: damHeaders(session) });
    const [fstat] = simulator.control.requests({ service: "bridge" });
    expect(fstat).toMatchObject({
      method: "POST",
      path: "/api/v1/fstat",
      headers: {
        authorization: `"account_key='${session.account_key}'"`,
        "x-qzclient": "alice-aurora-vehicles-ws",
      },
      body: { files: ["//aurora_stream/vehicles/main/logo.svg"] },
    });
    expect(simulator.control.requests({ service: "dam" }).map((r) => r.path)).toEqual([
      "/api/nothing-here",
    ]);
  });

  it("records a body that is no JSON as its text", async () => {
    simulator.control.clearRequests();
    await fetch(`${simulator.agentUrls.agent}/workspace/sync`, {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: "{not json",
    });
    expect(simulator.control.requests({ path: "/api/v1/workspace/sync" })[0]).toMatchObject({
      body: undefined,
      rawBody: "{not json",
    });
  });
});

describe("HTTP control port", () => {
  let withPort;
  const heardRefusals = [];
  beforeAll(async () => {
    const { startSimulator } = await import("./simulator.mjs");
    withPort = await startSimulator({
      damPort: 0,
      agentPorts: { agent: 0, bridge: 0, watcher: 0 },
      controlPort: 0,
      onRefusal: (line) => heardRefusals.push(line),
    });
  });
  afterAll(() => withPort.close());

  const control = (method, route, body) =>
    call(`${withPort.controlUrl}/control/${route}`, {
      method,
      headers: { "Content-Type": "application/json" },
      body,
    });

  it("expires a session, switches a fault and reads the request log", async () => {
    const alice = await login(withPort);
    expect((await control("POST", "session/expire", { user: "alice" })).json).toEqual({
      ok: true,
      result: null,
    });
    const projects = await call(`${withPort.agentUrls.agent}/dam/projects`, {
      headers: agentHeaders(alice),
    });
    expect(projects.json.status).toBe("fail");

    expect(
      (await control("POST", "faults", { kind: "empty", service: "agent" })).json.result.id,
    ).toEqual(expect.any(Number));
    expect((await call(`${withPort.agentUrls.agent}/info/version`)).text).toBe("");

    const log = await control("GET", "requests?service=agent&path=/api/v1/dam/projects");
    expect(log.json.result).toHaveLength(1);
  });

  it("tells of each refused request with its reason, as it is answered and when asked", async () => {
    await control("DELETE", "faults");
    const alice = await login(withPort);
    await call(`${withPort.agentUrls.agent}/workspace/submit`, {
      method: "POST",
      headers: agentHeaders(alice, { client: "alice-aurora-vehicles-ws" }),
      body: { files: ["//aurora_stream/vehicles/main/logo.svg"], flags: "", description: "x" },
    });
    await call(`${withPort.damUrl}/api/projects?limit=0`);
    const expected = [
      expect.stringMatching(
        /^POST agent \/api\/v1\/workspace\/submit \(400\): flags must be an empty list; it is the text ""/,
      ),
      "GET dam /api/projects (401): the Authorization header is missing.",
    ];
    expect(heardRefusals.slice(-2)).toEqual(expected);
    expect((await control("GET", "refusals")).json.result.slice(-2)).toEqual(expected);
  });

  it("makes another user open a file and answers 400 for a file the depot lacks", async () => {
    const opened = await control("POST", "other-user/open", {
      depotPath: "//aurora_stream/vehicles/main/logo.svg",
      user: "bob",
      workspace: "bob-ws",
    });
    expect(opened.status).toBe(200);
    const missing = await control("POST", "other-user/lock", {
      depotPath: "//aurora_stream/vehicles/main/none.svg",
    });
    expect(missing).toMatchObject({ status: 400, json: { ok: false } });
  });
});

describe("no CORS", () => {
  it.each([
    ["agent", () => versionUrl()],
    ["asset server", () => projectsUrl()],
  ])("the %s sends no CORS headers, not even to a preflight", async (_name, urlOf) => {
    const preflight = await fetch(urlOf(), {
      method: "OPTIONS",
      headers: {
        Origin: "null",
        "Access-Control-Request-Method": "POST",
        "Access-Control-Request-Headers": "authorization,x-qzuser",
      },
    });
    const answer = await fetch(urlOf(), { headers: { Origin: "null", ...damHeaders(session) } });
    for (const response of [preflight, answer]) {
      expect([...response.headers.keys()].filter((h) => h.startsWith("access-control-"))).toEqual(
        [],
      );
    }
  });
});
