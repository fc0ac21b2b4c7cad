// Contract of the sync agent: each request the panel sends and the shape of the answer it reads.
import { describe, expect, it } from "vitest";

import { agentHeaders, call, setUpSimulator } from "./test-support.mjs";

const STREAM = "//harbor_stream/props/main";
const LANTERN = `${STREAM}/lantern.blend`;

let simulator;
let session;
let workspace;

setUpSimulator(
  { workspace: () => ({ client: "alice-harbor-props-1-ws", stream: STREAM }) },
  (started) => ({ simulator, session, workspace } = started),
);

const any = (type) => expect.any(type);

// [name, service, method, route, headers ("none", "session" or "workspace"), body, expected answer];
// the cases run in order on one workspace, so a sync comes before the sync that finds the file present.
const CASES = [
  [
    "version",
    "agent",
    "GET",
    "/info/version",
    "none",
    undefined,
    { status: "success", data: { version: "2022.2.1" } },
  ],
  [
    "my projects, by name",
    "agent",
    "GET",
    "/dam/projects",
    "session",
    undefined,
    {
      status: "success",
      data: [
        { project_id: "aurora", project_name: "Aurora Racing" },
        { project_id: "harbor", project_name: "Harbor Lights" },
      ],
    },
  ],
  [
    "collections with cover, creator and the user's workspaces",
    "agent",
    "GET",
    "/dam/project/aurora/repositories",
    "session",
    undefined,
    {
      status: "success",
      data: {
        repositories: expect.arrayContaining([
          expect.objectContaining({
            name: "vehicles",
            path: "//aurora_stream/vehicles/main",
            thumbnail_url: expect.stringMatching(
              /^http:\/\/127\.0\.0\.1:\d+\/api\/thumbnails\/collection-\d+\.png$/,
            ),
            created_by: "alice",
            workspaces: [
              expect.objectContaining({ client: "alice-aurora-vehicles-ws", Root: any(String) }),
            ],
          }),
          expect.objectContaining({ name: "ui-kit", thumbnail_url: null, workspaces: [] }),
        ]),
      },
    },
  ],
  [
    "reconcile of an untouched workspace",
    "agent",
    "POST",
    "/workspace/reconcile",
    "workspace",
    undefined,
    { status: "success", data: [] },
  ],
  [
    "sync of the head revision",
    "agent",
    "POST",
    "/workspace/sync",
    "workspace",
    { files: [`${LANTERN}#head`] },
    {
      status: "success",
      data: [expect.objectContaining({ depotFile: LANTERN, clientFile: any(String) })],
    },
  ],
  [
    "sync of a revision already present",
    "agent",
    "POST",
    "/workspace/sync",
    "workspace",
    { files: [`${LANTERN}#head`] },
    { status: "success", data: [] },
  ],
  [
    "config before it is written",
    "agent",
    "GET",
    "/workspace/config",
    "workspace",
    undefined,
    { status: "fail", error: { message: any(String) } },
  ],
  [
    "config write",
    "agent",
    "POST",
    "/workspace/config",
    "workspace",
    { content: "QZPORT=ssl:127.0.0.1:1666\nQZUSER=alice\nQZCLIENT=alice-harbor-props-1-ws" },
    { status: "success" },
  ],
  [
    "config after it is written",
    "agent",
    "GET",
    "/workspace/config",
    "workspace",
    undefined,
    { status: "success", data: { content: any(String) } },
  ],
  [
    "fstat by depot path",
    "bridge",
    "POST",
    "/fstat",
    "workspace",
    { files: [LANTERN] },
    {
      status: "success",
      data: [
        expect.objectContaining({
          depotFile: LANTERN,
          clientFile: any(String),
          headRev: "1",
          haveRev: "1",
        }),
      ],
    },
  ],
  [
    "opened, none",
    "bridge",
    "GET",
    "/opened",
    "workspace",
    undefined,
    { status: "success", data: [] },
  ],
  [
    "lock of a file not opened",
    "bridge",
    "POST",
    "/lock",
    "workspace",
    { files: [LANTERN] },
    { status: "fail", error: { message: any(String) } },
  ],
  ["watch", "watcher", "POST", "/watch", "workspace", undefined, { status: "success" }],
  ["unwatch", "watcher", "POST", "/unwatch", "workspace", undefined, { status: "success" }],
  [
    "submit with nothing opened",
    "agent",
    "POST",
    "/workspace/submit",
    "workspace",
    { files: [LANTERN], flags: [], description: "x" },
    { status: "fail", error: { message: expect.stringContaining("not opened") } },
  ],
  [
    "resolve with nothing to resolve",
    "agent",
    "POST",
    "/workspace/resolve",
    "workspace",
    { files: [LANTERN], flags: "" },
    { status: "fail" },
  ],
];

describe("sync agent contract", () => {
  it.each(CASES)("%s", async (_name, service, method, route, headerKind, body, expected) => {
    const headers = {
      none: undefined,
      session: agentHeaders(session),
      workspace: workspace.headers,
    }[headerKind];
    const answer = await call(`${simulator.agentUrls[service]}${route}`, { method, headers, body });
    expect(answer.json).toMatchObject(expected);
  });

  it("answers the synced file's local path under the workspace root, with the depot's bytes", async () => {
    const answer = await workspace.request("bridge", "POST", "/fstat", { files: [LANTERN] });
    const { clientFile } = answer.json.data[0];
    expect(clientFile).toBe(`${workspace.root}/lantern.blend`);
    const { readFileSync } = await import("node:fs");
    expect(readFileSync(clientFile).equals(simulator.world.depot.head(LANTERN).content)).toBe(true);
  });

  it("creates a workspace from the four fields the panel sends", async () => {
    const answer = await call(`${simulator.agentUrls.bridge}/workspace`, {
      method: "PUT",
      headers: agentHeaders({ ...session, account_key: undefined }),
      body: {
        Client: "alice-nimbus-new-ws",
        Root: workspace.root,
        Stream: "//harbor_stream/characters/main",
        Options: "allwrite",
      },
    });
    expect(answer.json).toMatchObject({
      status: "success",
      data: { client: "alice-nimbus-new-ws", Root: workspace.root },
    });
  });

  it.each([
    ["an unknown stream", { Stream: "//nowhere_stream/x/main" }],
    ["a relative root", { Root: "relative/folder" }],
    ["a name with a blank", { Client: "two words" }],
  ])("refuses a workspace with %s", async (_name, change) => {
    const body = {
      Client: "alice-refused-ws",
      Root: workspace.root,
      Stream: STREAM,
      Options: "allwrite",
      ...change,
    };
    const answer = await call(`${simulator.agentUrls.bridge}/workspace`, {
      method: "PUT",
      headers: agentHeaders(session),
      body,
    });
    expect(answer.json).toMatchObject({ status: "fail", error: { message: any(String) } });
  });
});
