// Flows of the sync agent that span several calls, checked on the real files under the workspace
// root: save and upload, an upload refused as out of date, resolve, revert and reconcile.
import {
  appendFileSync,
  existsSync,
  mkdirSync,
  readFileSync,
  rmSync,
  writeFileSync,
} from "node:fs";
import path from "node:path";
import { describe, expect, it, vi } from "vitest";

import { MERGES_PENDING, OUT_OF_DATE } from "./model/result-record.mjs";
import { call, createWorkspace, damHeaders, setUpSimulator } from "./test-support.mjs";

const STREAM = "//harbor_stream/props/main";
const LANTERN = `${STREAM}/lantern.blend`;
const CRATE = `${STREAM}/crate.png`;
const README = `${STREAM}/readme.txt`;

let simulator;
let session;
let workspace;
let workspaceCount = 0;

setUpSimulator(
  {
    each: true,
    workspace: () => ({ client: `alice-props-${++workspaceCount}-ws`, stream: STREAM }),
  },
  (started) => ({ simulator, session, workspace } = started),
);

const agent = (method, route, body) => workspace.request("agent", method, route, body);
const bridge = (method, route, body) => workspace.request("bridge", method, route, body);
const fstat = async (file) => (await bridge("POST", "/fstat", { files: [file] })).json.data[0];
const opened = async () => (await bridge("GET", "/opened")).json.data;
const localPath = (depotPath) => path.join(workspace.root, depotPath.slice(STREAM.length + 1));
const headContent = (depotPath) => simulator.world.depot.head(depotPath).content;

async function syncHead(...depotPaths) {
  const answer = await agent("POST", "/workspace/sync", {
    files: depotPaths.map((p) => `${p}#head`),
  });
  expect(answer.json.status).toBe("success");
  return answer.json.data;
}

async function submit(depotPath, description = "Brighter flame") {
  return (await agent("POST", "/workspace/submit", { files: [depotPath], flags: [], description }))
    .json;
}

async function editAndReconcile(depotPath, extra = "our change") {
  appendFileSync(localPath(depotPath), extra);
  await agent("POST", "/workspace/reconcile");
}

describe("save, lock and upload", () => {
  it("writes the head revision under the root, opens a saved file for edit while watched, locks and submits it", async () => {
    const [synced] = await syncHead(LANTERN);
    expect(synced.clientFile).toBe(localPath(LANTERN));
    expect(readFileSync(synced.clientFile).equals(headContent(LANTERN))).toBe(true);
    expect((await workspace.request("watcher", "POST", "/watch")).json.status).toBe("success");

    appendFileSync(synced.clientFile, "saved by the host");
    await vi.waitFor(async () => expect((await fstat(LANTERN)).action).toBe("edit"), {
      timeout: 5000,
    });
    expect(await opened()).toEqual([
      expect.objectContaining({
        depotFile: LANTERN,
        clientFile: `//${workspace.client}/lantern.blend`,
        client: workspace.client,
        action: "edit",
      }),
    ]);

    expect((await bridge("POST", "/lock", { files: [LANTERN] })).json.status).toBe("success");
    expect(await fstat(LANTERN)).toHaveProperty("ourLock");

    expect(await submit(LANTERN)).toMatchObject({ status: "success" });
    expect(headContent(LANTERN).equals(readFileSync(synced.clientFile))).toBe(true);
    expect(await opened()).toEqual([]);
    expect(await fstat(LANTERN)).toMatchObject({ headRev: "2", haveRev: "2" });

    const commits = await call(
      encodeURI(
        `${simulator.damUrl}/api/qz/commits?path=lantern.blend&repository_id=props&project_id=harbor&limit=0&expand=account`,
      ),
      { headers: damHeaders(session) },
    );
    expect(commits.json.results[0]).toMatchObject({
      author: "alice",
      description: "Brighter flame",
    });
    expect(commits.json.results).toHaveLength(2);
  });

  it("does not open files while the workspace is not watched, nor files the agent itself wrote", async () => {
    await syncHead(LANTERN, CRATE);
    await workspace.request("watcher", "POST", "/watch");
    await workspace.request("watcher", "POST", "/unwatch");
    appendFileSync(localPath(LANTERN), "saved while unwatched");
    simulator.world.watcher.scan();
    expect(await opened()).toEqual([]);
    await workspace.request("watcher", "POST", "/watch");
    simulator.world.watcher.scan();
    // Watching again notices the earlier save; the untouched file stays closed.
    expect(await opened()).toEqual([
      expect.objectContaining({ depotFile: LANTERN, action: "edit" }),
    ]);
  });
});

describe("another user's newer revision", () => {
  it("refuses our submit as out of date until we resolve keeping our changes", async () => {
    await syncHead(LANTERN);
    await editAndReconcile(LANTERN);
    const ours = readFileSync(localPath(LANTERN));
    simulator.control.otherUserSubmits(LANTERN);

    const refused = await submit(LANTERN);
    expect(refused.status).toBe("fail");
    expect(`${refused.error.message} ${refused.error.qzmessage}`).toContain(OUT_OF_DATE);

    const resolved = await agent("POST", "/workspace/resolve", {
      files: [LANTERN],
      flags: "take-my-changes",
    });
    expect(resolved.json.status).toBe("success");
    expect(await submit(LANTERN)).toMatchObject({ status: "success" });
    expect(simulator.world.depot.headRev(LANTERN)).toBe(3);
    expect(headContent(LANTERN).equals(ours)).toBe(true);
  });

  it("says merges are pending when the newer revision was synced over our open file, and resolve with no flag takes theirs", async () => {
    await syncHead(README);
    await editAndReconcile(README);
    simulator.control.otherUserSubmits(README, {
      mergesPending: true,
      content: Buffer.from("their text"),
    });

    const refused = await submit(README);
    expect(JSON.stringify(refused.error)).toContain(MERGES_PENDING);

    const resolved = await agent("POST", "/workspace/resolve", { files: [README], flags: "" });
    expect(resolved.json.status).toBe("success");
    expect(readFileSync(localPath(README), "utf8")).toBe("their text");
    expect(await opened()).toEqual([]);
    expect(await fstat(README)).toMatchObject({ headRev: "2", haveRev: "2" });
  });

  it("reports another user's open and lock, and refuses our lock and submit while they hold the lock", async () => {
    await syncHead(CRATE);
    await editAndReconcile(CRATE);
    simulator.control.otherUserOpens(CRATE, { user: "bob", workspace: "bob-props-ws" });
    expect(await fstat(CRATE)).toMatchObject({
      otherOpen0: "bob@bob-props-ws",
      otherAction0: "edit",
    });
    expect(await fstat(CRATE)).not.toHaveProperty("otherLock0");

    simulator.control.otherUserLocks(CRATE, { user: "carol", workspace: "carol-ws" });
    expect(await fstat(CRATE)).toMatchObject({ otherLock0: "carol@carol-ws" });
    expect((await bridge("POST", "/lock", { files: [CRATE] })).json.status).toBe("fail");
    expect((await submit(CRATE)).status).toBe("fail");

    simulator.control.otherUserReleases(CRATE);
    expect(await submit(CRATE)).toMatchObject({ status: "success" });
  });
});

describe("another user's lock", () => {
  // [how the agent notices a saved file]; the Versions view tells "locked" from "saved" by
  // fstat answering otherLock0 without an action of ours.
  it.each([
    [
      "the watcher",
      async () => {
        await workspace.request("watcher", "POST", "/watch");
        simulator.world.watcher.scan();
      },
    ],
    ["reconcile", () => agent("POST", "/workspace/reconcile")],
  ])("keeps %s from opening a saved file until the lock is released", async (_name, notice) => {
    await syncHead(LANTERN);
    simulator.control.otherUserLocks(LANTERN, { user: "bob", workspace: "bob-props-ws" });
    appendFileSync(localPath(LANTERN), "saved by the host");
    await notice();
    const record = await fstat(LANTERN);
    expect(record.otherLock0).toBe("bob@bob-props-ws");
    expect(record).not.toHaveProperty("action");
    expect(await opened()).toEqual([]);

    simulator.control.otherUserReleases(LANTERN);
    await notice();
    expect((await fstat(LANTERN)).action).toBe("edit");
  });
});

describe("revert and reconcile", () => {
  it("revert puts the had revision back on disk", async () => {
    await syncHead(LANTERN);
    writeFileSync(localPath(LANTERN), "scribbled over");
    await agent("POST", "/workspace/reconcile");
    const answer = await agent("POST", "/workspace/revert", {
      files: [LANTERN],
      clientFiles: [localPath(LANTERN)],
    });
    expect(answer.json.status).toBe("success");
    expect(readFileSync(localPath(LANTERN)).equals(headContent(LANTERN))).toBe(true);
    expect(await opened()).toEqual([]);
  });

  it.each([
    ["a file that is not opened", (files) => ({ files, clientFiles: files.map(localPath) }), false],
    [
      "local paths naming other files",
      (files) => ({ files, clientFiles: [localPath(CRATE)] }),
      true,
    ],
  ])("refuses to revert %s", async (_name, bodyFor, edit) => {
    await syncHead(LANTERN, CRATE);
    if (edit) await editAndReconcile(LANTERN);
    const answer = await agent("POST", "/workspace/revert", bodyFor([LANTERN]));
    expect(answer.json.status).toBe("fail");
    expect(readFileSync(localPath(LANTERN)).equals(headContent(LANTERN))).toBe(!edit);
  });

  it("reconcile opens edited, added and deleted files, and leaves editor backups alone", async () => {
    await syncHead(LANTERN, CRATE, README);
    appendFileSync(localPath(LANTERN), "edited");
    rmSync(localPath(CRATE));
    mkdirSync(path.join(workspace.root, "barrels"));
    writeFileSync(path.join(workspace.root, "barrels", "barrel.blend"), "new");
    writeFileSync(path.join(workspace.root, "lantern.blend1"), "backup");
    const answer = await agent("POST", "/workspace/reconcile");
    expect(answer.json.status).toBe("success");
    expect((await opened()).map((r) => [r.depotFile, r.action])).toEqual([
      [`${STREAM}/barrels/barrel.blend`, "add"],
      [CRATE, "delete"],
      [LANTERN, "edit"],
    ]);

    expect(
      await agent("POST", "/workspace/submit", {
        files: [`${STREAM}/barrels/barrel.blend`, CRATE],
        flags: [],
        description: "Barrel in, crate out",
      }),
    ).toMatchObject({ json: { status: "success" } });
    expect(simulator.world.depot.exists(CRATE)).toBe(false);
    expect(simulator.world.depot.exists(`${STREAM}/barrels/barrel.blend`)).toBe(true);
  });

  it("a sync after another user's submit brings their revision to disk", async () => {
    await syncHead(CRATE);
    simulator.control.otherUserSubmits(CRATE);
    const [record] = await syncHead(CRATE);
    expect(record).toMatchObject({ depotFile: CRATE, rev: "2" });
    expect(readFileSync(localPath(CRATE)).equals(headContent(CRATE))).toBe(true);
    expect(existsSync(localPath(CRATE))).toBe(true);
  });
});

describe("paths given to the agent", () => {
  it("finds a file by its local path", async () => {
    await syncHead(LANTERN);
    expect(await fstat(localPath(LANTERN))).toMatchObject({
      depotFile: LANTERN,
      clientFile: localPath(LANTERN),
    });
  });

  it.each([
    ["a local path outside the root", () => path.join(workspace.root, "..", "elsewhere.txt")],
    ["a depot path climbing out of the stream", () => `${STREAM}/../../etc/passwd`],
    ["a depot path of another stream", () => "//aurora_stream/vehicles/main/hero_car.blend"],
  ])("refuses %s", async (_name, fileOf) => {
    const answer = await bridge("POST", "/fstat", { files: [fileOf()] });
    expect(answer.json.status).toBe("fail");
    const synced = await agent("POST", "/workspace/sync", { files: [`${fileOf()}#head`] });
    expect(synced.json.status).toBe("fail");
  });
});

describe("a folder whose files were all deleted and uploaded", () => {
  it("answers as an empty folder, and its parent no longer lists it", async () => {
    const characters = await createWorkspace(simulator, session, {
      client: "alice-characters-emptied-ws",
      stream: "//harbor_stream/characters/main",
    });
    const rig = "//harbor_stream/characters/main/rigs/sailor.mb";
    await characters.request("agent", "POST", "/workspace/sync", { files: [`${rig}#head`] });
    rmSync(path.join(characters.root, "rigs", "sailor.mb"));
    await characters.request("agent", "POST", "/workspace/reconcile");
    const submitted = await characters.request("agent", "POST", "/workspace/submit", {
      files: [rig],
      flags: [],
      description: "Rig moved elsewhere",
    });
    expect(submitted.json.status).toBe("success");

    const list = (folder) =>
      call(
        encodeURI(
          `${simulator.damUrl}/api/qz/tree?project_id=harbor&repository_id=characters&include=all_comments&file_reviews&path=${folder}`,
        ),
        { headers: damHeaders(session) },
      );
    const emptied = await list("rigs");
    expect(emptied).toMatchObject({ status: 200, json: { path: "rigs", children: [] } });
    expect((await list("")).json.children.map((c) => c.name)).not.toContain("rigs");
    expect((await list("never-there")).status).toBe(404);
  });
});
