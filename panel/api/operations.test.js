import { afterEach, describe, expect, it, vi } from "vitest";
import * as agent from "./operations.js";
import * as assetServer from "./assetServer.js";
import { fakeServices } from "../testing/fakeServices.js";

afterEach(() => vi.unstubAllGlobals());

const headers = { "X-QZCLIENT": "alice_art" };
const hero = "//demo_stream/art/main/hero.blend";
const DAM = "https://dam.example.com";
const AGENT = "http://127.0.0.1:3001/api/v1";
const BRIDGE = "http://127.0.0.1:3002/api/v1";
const WATCHER = "http://127.0.0.1:3003/api/v1";
const where = { damUrl: DAM, headers, project: "p1", collection: "art", path: "hero.blend" };

// [request, call, method, address, body sent (read as JSON)]
const REQUESTS = [
  ["getMyProjects", () => agent.getMyProjects(headers), "GET", `${AGENT}/dam/projects`, undefined],
  [
    "getCollections",
    () => agent.getCollections({ project: "p 1", headers }),
    "GET",
    `${AGENT}/dam/project/p%201/repositories`,
    undefined,
  ],
  [
    "getFstatInfo",
    () => agent.getFstatInfo(hero, headers),
    "POST",
    `${BRIDGE}/fstat`,
    { files: [hero] },
  ],
  ["getOpenedFiles", () => agent.getOpenedFiles(headers), "GET", `${BRIDGE}/opened`, undefined],
  ["reconcile", () => agent.reconcile(headers), "POST", `${AGENT}/workspace/reconcile`, undefined],
  [
    "syncFile",
    () => agent.syncFile(hero, "#head", headers),
    "POST",
    `${AGENT}/workspace/sync`,
    { files: [`${hero}#head`] },
  ],
  [
    "submitFiles",
    () => agent.submitFiles([hero], "Auto submit - Tesmar DAM Plugin", headers),
    "POST",
    `${AGENT}/workspace/submit`,
    { files: [hero], flags: [], description: "Auto submit - Tesmar DAM Plugin" },
  ],
  ["lock", () => agent.lock([hero], headers), "POST", `${BRIDGE}/lock`, { files: [hero] }],
  [
    "revert",
    () => agent.revert([hero], ["/w/hero.blend"], headers),
    "POST",
    `${AGENT}/workspace/revert`,
    { files: [hero], clientFiles: ["/w/hero.blend"] },
  ],
  [
    "resolve",
    () => agent.resolve([hero], "take-my-changes", headers),
    "POST",
    `${AGENT}/workspace/resolve`,
    { files: [hero], flags: "take-my-changes" },
  ],
  [
    "createWorkspace",
    () => agent.createWorkspace({ name: "w", root: "/w", stream: "//s" }, headers),
    "PUT",
    `${BRIDGE}/workspace`,
    { Client: "w", Root: "/w", Stream: "//s", Options: "allwrite" },
  ],
  [
    "getWorkspaceConfig",
    () => agent.getWorkspaceConfig(headers),
    "GET",
    `${AGENT}/workspace/config`,
    undefined,
  ],
  [
    "writeWorkspaceConfig",
    () => agent.writeWorkspaceConfig("QZPORT=p", headers),
    "POST",
    `${AGENT}/workspace/config`,
    { content: "QZPORT=p" },
  ],
  ["startWatching", () => agent.startWatching(headers), "POST", `${WATCHER}/watch`, undefined],
  ["stopWatching", () => agent.stopWatching(headers), "POST", `${WATCHER}/unwatch`, undefined],
  [
    "searchRecentAssets",
    () => assetServer.searchRecentAssets(DAM, headers),
    "POST",
    `${DAM}/api/search`,
    assetServer.RECENT_ASSETS_SEARCH,
  ],
  [
    "getAllProjects",
    () => assetServer.getAllProjects(DAM, headers),
    "GET",
    `${DAM}/api/projects?limit=0&offset=0&order=asc&sort=name`,
    undefined,
  ],
  [
    "searchProjects",
    () => assetServer.searchProjects(DAM, "R&D", headers),
    "GET",
    `${DAM}/api/projects?limit=10&offset=0&order=asc&search_term=R%26D&sort=name`,
    undefined,
  ],
  [
    "getFolderListing",
    () => assetServer.getFolderListing(where),
    "GET",
    `${DAM}/api/qz/tree?project_id=p1&repository_id=art&include=all_comments&file_reviews&path=hero.blend`,
    undefined,
  ],
  [
    "getVersionList",
    () => assetServer.getVersionList(where),
    "GET",
    `${DAM}/api/qz/commits?path=hero.blend&repository_id=art&project_id=p1&limit=0&expand=account`,
    undefined,
  ],
];

describe("requests", () => {
  it.each(REQUESTS)(
    "%s sends its method, address and body with the given headers",
    async (_, call, method, url, body) => {
      const services = fakeServices({ unrouted: { status: "success" } });
      expect(await call()).toEqual({ status: "success" });
      const [request] = services.requests;
      expect(request).toMatchObject({ method, url, headers, body });
    },
  );

  it("requestDamSession sends the typed address and credentials with the login's headers", async () => {
    const services = fakeServices({ unrouted: "" });
    await agent.requestDamSession({ address: DAM, user: "alice", password: "s3cret" });
    expect(services.requests).toEqual([
      {
        method: "POST",
        url: `${AGENT}/sessions/dam`,
        headers: {
          "Content-Type": "application/json",
          "X-DAMURL": DAM,
          Authorization: `"account_key='undefined'"`,
        },
        text: JSON.stringify({ login: "alice", password: "s3cret", url: DAM }),
        body: { login: "alice", password: "s3cret", url: DAM },
      },
    ]);
  });

  it.each([
    ["the listing's comments", '{"children":[],"all_comments":[{"id":1}]}', [{ id: 1 }]],
    ["nothing when the listing has none", '{"children":[]}', undefined],
    ["nothing for an answer that is no record", "null", undefined],
  ])("getComments returns %s", async (_, body, comments) => {
    fakeServices({ unrouted: body });
    expect(await assetServer.getComments(where)).toEqual(comments);
  });
});
