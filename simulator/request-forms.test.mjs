// Every request the panel sends, first in wrong forms, each refused with a reason that names the
// fault (in the answer and in the request log), then in the form the panel sends, which succeeds.
// The rows run in order on one workspace: each correct request leaves the state the next needs.
import { appendFileSync } from "node:fs";
import path from "node:path";
import { describe, expect, it } from "vitest";

import { TICKET_EXPIRED } from "./model/result-record.mjs";
import {
  RECENT_ASSETS_BODY,
  agentHeaders,
  damHeaders,
  login,
  newFolder,
  setUpSimulator,
} from "./test-support.mjs";

const STREAM = "//harbor_stream/props/main";
const LANTERN = `${STREAM}/lantern.blend`;
const CLIENT = "alice-harbor-props-1765800000000-ws";

let simulator;
let session;
const root = newFolder();

setUpSimulator({}, (started) => ({ simulator, session } = started));

// The header sets the panel's views build (members they leave out travel as the text undefined).
const workspace = { client: CLIENT, root };
const SETS = {
  none: () => undefined,
  login: () => ({
    "Content-Type": "application/json",
    "X-DAMURL": simulator.damUrl,
    Authorization: `"account_key='undefined'"`,
  }),
  session: () => agentHeaders(session),
  assetView: () => agentHeaders(session, workspace),
  versionsView: () => agentHeaders(session, { client: CLIENT }),
  workspacePrompt: () => agentHeaders({ ...session, account_key: undefined }),
  promptDownload: () => agentHeaders({ ...session, account_key: undefined }, workspace),
  resolvePrompt: () => agentHeaders({ user: session.user, qzport: session.qzport }, workspace),
  openedFiles: () =>
    agentHeaders(
      { user: session.user, qzport: session.qzport, qzcharset: session.qzcharset },
      workspace,
    ),
  unwatchWithoutWorkspace: () => agentHeaders(session),
  dam: () => damHeaders(session),
};

// Changes of a correct request into a wrong one.
const header = (name, value) => (r) => ({ ...r, headers: { ...r.headers, [name]: value } });
const noHeader = (name) => (r) => {
  const headers = { ...r.headers };
  delete headers[name];
  return { ...r, headers };
};
const body = (changes) => (r) => ({
  ...r,
  body: { ...r.body, ...(typeof changes === "function" ? changes(r) : changes) },
});
const rawBody = (text) => (r) => ({ ...r, body: undefined, rawBody: text });
const url = (from, to) => (r) => ({ ...r, url: r.url.replace(from, to) });
const keyUndefined = header("Authorization", `"account_key='undefined'"`);
const NEEDS_KEY = /needs the account key/;

// Wrong forms that every request with the agent header set refuses.
const HEADER_SET_FAULTS = [
  ["no Authorization", noHeader("Authorization"), /header Authorization missing/],
  [
    "the key without double quotes",
    (r) => header("Authorization", `account_key='${session.account_key}'`)(r),
    /double quotes/,
  ],
  [
    "a scheme word before the key",
    (r) => header("Authorization", `Token "account_key='${session.account_key}'"`)(r),
    /no scheme word/,
  ],
  ["no X-QZUSER", noHeader("X-QZUSER"), /X-QZUSER missing/],
  ["X-QZUSER undefined", header("X-QZUSER", "undefined"), /X-QZUSER must name/],
  ["no X-QZROOT", noHeader("X-QZROOT"), /X-QZROOT missing/],
  ["a wrong X-QZPORT", header("X-QZPORT", "utf8"), /X-QZPORT must be/],
  ["Content-Type text/plain", header("Content-Type", "text/plain"), /Content-Type must be/],
];

const agent = (service, method, route) => ({ service, method, route });

// [request, header set, body, state before, wrong forms [what, change, reason], check of success]
const AGENT_REQUESTS = [
  [agent("agent", "GET", "/info/version"), "none", undefined, null, []],
  [
    agent("agent", "POST", "/sessions/dam"),
    "login",
    () => ({ login: "alice", password: "tesmar", url: simulator.damUrl }),
    null,
    [
      ["no Authorization", noHeader("Authorization"), /Authorization header is missing/],
      [
        "the key without double quotes",
        header("Authorization", "account_key='undefined'"),
        /double quotes/,
      ],
      ["no X-DAMURL", noHeader("X-DAMURL"), /X-DAMURL must hold/],
      [
        "a body url other than X-DAMURL",
        body({ url: "http://127.0.0.1:9" }),
        /must both be the DAM address/,
      ],
      ["a body that is no JSON", rawBody("login=alice"), /not JSON/],
      ["no body", rawBody(""), /body is missing/],
      ["no password", body({ password: undefined }), /Validation error: password/],
    ],
  ],
  [
    agent("agent", "GET", "/dam/projects"),
    "session",
    undefined,
    null,
    [
      ...HEADER_SET_FAULTS,
      ["the key undefined", keyUndefined, NEEDS_KEY],
      ["X-DAMURL undefined", header("X-DAMURL", "undefined"), /X-DAMURL must be/],
    ],
  ],
  [
    agent("agent", "GET", "/dam/project/harbor/repositories"),
    "session",
    undefined,
    null,
    [["the key undefined", keyUndefined, NEEDS_KEY]],
  ],
  [
    agent("bridge", "PUT", "/workspace"),
    "workspacePrompt",
    () => ({ Client: CLIENT, Root: root, Stream: STREAM, Options: "allwrite" }),
    null,
    [
      ...HEADER_SET_FAULTS.slice(0, 3),
      [
        "no Options",
        body({ Options: undefined }),
        /Options must be the text "allwrite"; it is missing/,
      ],
      ["Options other than allwrite", body({ Options: "noallwrite" }), /Options must be/],
      ["no Stream", body({ Stream: undefined }), /Stream must be a non-empty text/],
      ["a body that is no JSON", rawBody("Client=x"), /not JSON/],
    ],
  ],
  [
    agent("agent", "POST", "/workspace/sync"),
    "promptDownload",
    () => ({ files: [`${LANTERN}#head`] }),
    null,
    [
      [
        "a depot path without #head",
        body({ files: [LANTERN] }),
        /files\[0\] must be a depot path followed by "#head"/,
      ],
      ["files as a text", body({ files: `${LANTERN}#head` }), /files must be a list/],
      ["an empty list", body({ files: [] }), /files must be a list .*it is an empty list/],
    ],
    (data) => expect(data).toEqual([expect.objectContaining({ depotFile: LANTERN })]),
  ],
  [
    agent("bridge", "POST", "/fstat"),
    "assetView",
    () => ({ files: [LANTERN] }),
    null,
    [
      ["files as a text", body({ files: LANTERN }), /files must be a list holding one/],
      ["two files", body({ files: [LANTERN, LANTERN] }), /files must be a list holding one/],
      ["no body", rawBody(""), /body is missing/],
    ],
    (data) =>
      expect(data[0]).toMatchObject({
        depotFile: LANTERN,
        clientFile: path.join(root, "lantern.blend"),
      }),
  ],
  [
    agent("agent", "POST", "/workspace/config"),
    "assetView",
    () => ({ content: `QZPORT=${session.qzport}\nQZUSER=alice\nQZCLIENT=${CLIENT}` }),
    null,
    [
      ["the key undefined", keyUndefined, NEEDS_KEY],
      ["a line feed at the end", body((r) => ({ content: `${r.body.content}\n` })), /three lines/],
      [
        "the lines in another order",
        body({ content: `QZUSER=alice\nQZPORT=x\nQZCLIENT=${CLIENT}` }),
        /three lines/,
      ],
      [
        "another workspace",
        body(() => ({ content: `QZPORT=${session.qzport}\nQZUSER=alice\nQZCLIENT=other-ws` })),
        /QZCLIENT must be/,
      ],
      ["no content", body({ content: undefined }), /content must be a text; it is missing/],
    ],
  ],
  [
    agent("agent", "GET", "/workspace/config"),
    "assetView",
    undefined,
    null,
    [["the key undefined", keyUndefined, NEEDS_KEY]],
    (data) => expect(data.content).toContain(`QZCLIENT=${CLIENT}`),
  ],
  [
    agent("watcher", "POST", "/watch"),
    "assetView",
    undefined,
    null,
    [["the key undefined", keyUndefined, NEEDS_KEY]],
  ],
  [
    agent("agent", "POST", "/workspace/reconcile"),
    "assetView",
    undefined,
    () => appendFileSync(path.join(root, "lantern.blend"), "saved by the host"),
    [
      ["the key undefined", keyUndefined, NEEDS_KEY],
      ["no X-QZCLIENT", noHeader("X-QZCLIENT"), /X-QZCLIENT missing/],
    ],
  ],
  [
    agent("bridge", "GET", "/opened"),
    "assetView",
    undefined,
    null,
    [["the key undefined", keyUndefined, NEEDS_KEY]],
    (data) =>
      expect(data).toEqual([expect.objectContaining({ depotFile: LANTERN, action: "edit" })]),
  ],
  [
    agent("bridge", "POST", "/lock"),
    "versionsView",
    () => ({ files: [LANTERN] }),
    null,
    [
      ["the key undefined", keyUndefined, NEEDS_KEY],
      ["files as a text", body({ files: LANTERN }), /files must be a list of depot paths/],
      [
        "a file that is no depot path",
        body({ files: ["lantern.blend"] }),
        /files\[0\] must be a depot path/,
      ],
    ],
  ],
  [
    agent("agent", "POST", "/workspace/submit"),
    "versionsView",
    () => ({ files: [LANTERN], flags: [], description: "Brighter flame" }),
    null,
    [
      ["flags as a text", body({ flags: "" }), /flags must be an empty list; it is the text ""/],
      ["no flags", body({ flags: undefined }), /flags must be an empty list; it is missing/],
      [
        "flags that are not empty",
        body({ flags: ["-f"] }),
        /flags must be an empty list; it is a list/,
      ],
      ["no description", body({ description: undefined }), /description must be a text/],
      ["files as a text", body({ files: LANTERN }), /files must be a list of depot paths/],
    ],
  ],
  [
    agent("agent", "POST", "/workspace/resolve"),
    "resolvePrompt",
    () => ({ files: [LANTERN], flags: "take-my-changes" }),
    async () => {
      simulator.control.otherUserSubmits(LANTERN);
      appendFileSync(path.join(root, "lantern.blend"), "edited again");
      await send({ ...agent("agent", "POST", "/workspace/reconcile"), headers: SETS.assetView() });
    },
    [
      [
        "flags as a list",
        body({ flags: [] }),
        /flags must be the text "take-my-changes" or the empty text.*; it is an empty list/,
      ],
      ["an unknown flag", body({ flags: "theirs" }), /flags must be the text "take-my-changes"/],
      ["no files", body({ files: undefined }), /files must be a list of depot paths/],
    ],
  ],
  [
    agent("agent", "POST", "/workspace/revert"),
    "openedFiles",
    () => ({ files: [LANTERN], clientFiles: [path.join(root, "lantern.blend")] }),
    null,
    [
      [
        "no clientFiles",
        body({ clientFiles: undefined }),
        /clientFiles must be a list of local paths/,
      ],
      [
        "fewer clientFiles than files",
        body({ clientFiles: [] }),
        /clientFiles must be a list of local paths.*empty list/,
      ],
      [
        "more clientFiles than files",
        body({ clientFiles: ["/a", "/b"] }),
        /clientFiles must hold one local path for each of files \(1\); it holds 2/,
      ],
    ],
  ],
  [
    agent("watcher", "POST", "/unwatch"),
    "assetView",
    undefined,
    null,
    [["the key undefined", keyUndefined, NEEDS_KEY]],
    (data) => expect(data).toMatchObject({ client: CLIENT, watching: false }),
  ],
  [
    agent("watcher", "POST", "/unwatch"),
    "unwatchWithoutWorkspace",
    undefined,
    null,
    [],
    (data) => expect(data).toMatchObject({ client: null, watching: false }),
  ],
];

/** Sends a request as given: a JSON body, or a raw text body (none when it is empty). */
async function send({ service, method, route, url: address, headers, body: json, rawBody: text }) {
  const response = await fetch(address ?? `${simulator.agentUrls[service]}${route}`, {
    method,
    headers,
    body: text !== undefined ? text || undefined : json && JSON.stringify(json),
  });
  const answer = await response.text();
  let parsed;
  try {
    parsed = JSON.parse(answer);
  } catch {
    parsed = undefined;
  }
  return { status: response.status, json: parsed };
}

function expectRefusedOnce(reason, statusCode) {
  expect(simulator.control.requests({ refused: true })).toEqual([
    expect.objectContaining({ statusCode, refusal: expect.stringMatching(reason) }),
  ]);
}

describe("requests to the sync agent", () => {
  it.each(AGENT_REQUESTS.map((row) => [`${row[0].method} ${row[0].route} (${row[1]})`, ...row]))(
    "%s: wrong forms are refused with their reason, the panel's form succeeds",
    async (_name, request, set, bodyOf, prepare, faults, check) => {
      const correct = { ...request, headers: SETS[set](), body: bodyOf?.() };
      for (const [what, change, reason] of faults) {
        simulator.control.clearRequests();
        const answer = await send(change(correct));
        // A login without one of its fields gets the DAM server's validation error.
        const status = reason.source.startsWith("Validation error") ? "fail" : "error";
        expect({ what, status: answer.status, json: answer.json }).toEqual({
          what,
          status: 400,
          json: { status, error: { message: expect.stringMatching(reason) } },
        });
        expectRefusedOnce(reason, 400);
      }
      await prepare?.();
      simulator.control.clearRequests();
      const answer = await send(correct);
      expect(answer.json).toMatchObject({ status: "success" });
      check?.(answer.json.data);
      expect(simulator.control.refusals()).toEqual([]);
    },
  );

  it("answers the expired-login text only to a well-formed request", async () => {
    const carol = await login(simulator, "carol");
    simulator.control.expireSession("carol");
    const projects = { ...agent("agent", "GET", "/dam/projects"), headers: agentHeaders(carol) };
    const expired = await send(projects);
    expect(expired.json).toMatchObject({ status: "fail" });
    expect(JSON.stringify(expired.json.error)).toContain(TICKET_EXPIRED);
    const withoutUser = await send(noHeader("X-QZUSER")(projects));
    expect(withoutUser.status).toBe(400);
    expect(JSON.stringify(withoutUser.json)).not.toContain(TICKET_EXPIRED);
  });
});

const damUrlOf = (route) => () => `${simulator.damUrl}${route}`;

// [name, method, address, body, wrong forms [what, change, status, reason], check of the answer]
const DAM_REQUESTS = [
  [
    "all projects",
    "GET",
    damUrlOf("/api/projects?limit=0&offset=0&order=asc&sort=name"),
    undefined,
    [
      ["no Authorization", noHeader("Authorization"), 401, /Authorization header is missing/],
      [
        "the key without double quotes",
        (r) => header("Authorization", `account_key='${session.account_key}'`)(r),
        401,
        /double quotes/,
      ],
      ["the key undefined", keyUndefined, 401, /'undefined' belongs to no live session/],
      ["an unknown order", url("order=asc", "order=up"), 400, /order must be one of asc, desc/],
      [
        "a limit that is no number",
        url("limit=0", "limit=all"),
        400,
        /limit must be a whole number/,
      ],
    ],
    (json) => expect(json.results.map((p) => p.id)).toEqual(["aurora", "harbor", "nimbus"]),
  ],
  [
    "project search",
    "GET",
    damUrlOf(
      `/api/projects?limit=10&offset=0&order=asc&search_term=${encodeURIComponent("harbor & co")}&sort=name`,
    ),
    undefined,
    [["an unknown sort", url("sort=name", "sort=size"), 400, /sort must be one of/]],
    (json) => expect(json.results).toEqual([]),
  ],
  [
    "folder listing",
    "GET",
    damUrlOf(
      "/api/qz/tree?project_id=harbor&repository_id=props&include=all_comments&file_reviews&path=",
    ),
    undefined,
    [
      ["no repository_id", url("repository_id=props&", ""), 400, /repository_id is required/],
      ["no project_id", url("project_id=harbor&", ""), 400, /project_id is required/],
    ],
    (json) => expect(json.children.length).toBeGreaterThan(0),
  ],
  [
    "version list",
    "GET",
    damUrlOf(
      "/api/qz/commits?path=lantern.blend&repository_id=props&project_id=harbor&limit=0&expand=account",
    ),
    undefined,
    [["no path", url("path=lantern.blend&", ""), 400, /path is required/]],
    (json) =>
      expect(json.results[0]).toMatchObject({
        id: expect.any(String),
        author: expect.any(String),
        description: expect.any(String),
        timestamp: expect.any(String),
      }),
  ],
  [
    "recent assets",
    "POST",
    damUrlOf("/api/search"),
    RECENT_ASSETS_BODY,
    [
      ["no types", body({ types: undefined }), 400, /types must be a list/],
      ["a limit as a text", body({ limit: "4" }), 400, /limit must be a whole number/],
      ["a body that is no JSON", rawBody("limit=4"), 400, /body must be a JSON object/],
      ["no body", rawBody(""), 400, /JSON body is missing/],
    ],
    (json) => expect(json.results.files.results).toHaveLength(4),
  ],
  [
    "thumbnail",
    "GET",
    damUrlOf("/api/thumbnails/collection-1.png"),
    undefined,
    [["no Authorization", noHeader("Authorization"), 401, /Authorization header is missing/]],
    () => {},
  ],
];

describe("requests to the asset server", () => {
  it.each(DAM_REQUESTS)(
    "%s: wrong forms are refused with their reason, the panel's form succeeds",
    async (_name, method, addressOf, json, faults, check) => {
      const correct = { method, url: addressOf(), headers: SETS.dam(), body: json };
      for (const [what, change, statusCode, reason] of faults) {
        simulator.control.clearRequests();
        const answer = await send(change(correct));
        expect({ what, status: answer.status }).toEqual({ what, status: statusCode });
        if (statusCode === 400) expect(answer.json.detail).toMatch(reason);
        expectRefusedOnce(reason, statusCode);
      }
      simulator.control.clearRequests();
      const answer = await send(correct);
      expect(answer.status).toBe(200);
      check(answer.json);
      expect(simulator.control.refusals()).toEqual([]);
    },
  );
});
