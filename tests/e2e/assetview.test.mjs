// The asset view in the real window against the simulated services, with the test acting as
// Blender: it reads the open requests on the program's stdout, answers with document lines, saves
// the file on disk and sends the save line. Every box the round trip shows is kept as a screenshot.
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { appendFileSync, mkdtempSync, readFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { startXvfb } from "./harness/xvfb.mjs";
import { startPanel } from "./harness/panelprocess.mjs";
import { recordingSystemOpener } from "./harness/systemopener.mjs";
import { waitFor } from "./harness/wait.mjs";
import {
  agentLogin,
  assetFields,
  click,
  mountAssetView,
  openRequests,
  pageText,
  screenshotSizes,
  unmountAssetView,
  waitForOpenRequest,
  waitForText,
} from "./harness/assetview.mjs";
import { startSimulator } from "../../simulator/simulator.mjs";

const HERO = { collection: "vehicles", file: "hero_car.blend" };
const DESCRIPTION = "Auto submit - Tesmar DAM Plugin";

describe("the asset view in the real window", () => {
  let xvfb;
  let panel;
  let simulator;

  beforeAll(async () => {
    // One simulator for the whole file: each test works on an asset of its own.
    simulator = await startSimulator({ damPort: 0 });
    xvfb = await startXvfb();
    panel = await startPanel({ display: xvfb.display, env: recordingSystemOpener().env });
    await panel.waitForPage("document.querySelector('sp-theme > div') !== null");
  });
  afterAll(async () => {
    await panel?.stop();
    await xvfb?.stop();
    await simulator?.close();
  });
  beforeEach(() => simulator.control.clearRequests());
  // Requests the services refused; a test that expires the session expects those it causes.
  let expectedRefusal = null;
  afterEach(async () => {
    await unmountAssetView(panel).catch(() => {});
    expect(panel.pageExceptions).toEqual([]);
    const refusals = simulator.control.refusals();
    expect(refusals.filter((line) => !expectedRefusal?.test(line))).toEqual([]);
    expectedRefusal = null;
  });

  const depotPath = ({ collection, file }) => `//aurora_stream/${collection}/main/${file}`;

  // Opens the asset view on a file and plays Blender's part: the open request arrives on stdout
  // and is answered with a document line. Gives the local path of the opened file.
  async function openInHost(asset, { user = "alice" } = {}) {
    const login = await agentLogin(simulator, user);
    const fields = await assetFields(simulator, login, asset);
    const before = openRequests(panel).length;
    await mountAssetView(panel, fields);
    const localPath = await waitForOpenRequest(panel, before + 1);
    await hostShows(localPath);
    // The idle Versions tab lists the versions once it listens for the host's saves: a save sent
    // before then would go unheard, which no artist can do so fast.
    await waitFor(() => firstVersionRow(), { what: "the idle Versions tab" });
    return { fields, localPath };
  }

  // Blender shows a document, and page script has heard of it.
  async function hostShows(localPath) {
    panel.sendLine(`f${localPath}\n`);
    await waitFor(
      () =>
        panel.evaluate(
          `require("photoshop").app.activeDocument.path === ${JSON.stringify(localPath)}`,
        ),
      { what: "the host's document" },
    );
  }

  // Blender saves the file: new bytes on disk, then the save line.
  function saveInHost(localPath) {
    appendFileSync(localPath, Buffer.from(`saved at ${Date.now()}\n`));
    panel.sendLine(`s${localPath}\n`);
  }

  async function saveAndWaitForPrompt(localPath) {
    saveInHost(localPath);
    await waitForText(panel, "Refreshing changes...");
    await waitForText(panel, "Upload your changes");
  }

  function chooserWindow() {
    try {
      return panel.x11("xdotool", "search", "--onlyvisible", "--name", "^Find Directory$").trim();
    } catch {
      return null; // no such window yet
    }
  }

  const firstVersionRow = () =>
    panel.evaluate(`document.querySelector("[data-version-row] sp-body")?.textContent`);

  it("opens the asset in the host, and a saved change is locked, uploaded and listed", async () => {
    const { localPath } = await openInHost(HERO);
    expect(localPath).toBe(
      path.join(simulator.dataDir, "workspaces", "alice-aurora-vehicles", "hero_car.blend"),
    );
    expect(panel.stdout.endsWith(`${localPath}\r\n`)).toBe(true);
    await waitFor(async () => (await firstVersionRow()) === "3 - Final hero car for the trailer", {
      what: "the version list",
    });
    const text = await pageText(panel);
    for (const shown of ["hero_car.blend", "Created by", "alice", "aurora", "vehicles"]) {
      expect(text).toContain(shown);
    }
    expect(text).toContain("Show all tags");
    await screenshotSizes(panel, "asset-view");

    await click(panel, "#comments-tab");
    await waitForText(panel, "Fixed in the latest version, can you check?");
    expect(await panel.evaluate(`document.querySelectorAll("[data-comment=reply]").length`)).toBe(
      2,
    );
    await click(panel, { text: "Show all tags" });
    await waitForText(panel, "Show less tags");
    await screenshotSizes(panel, "asset-comments");
    await click(panel, "#kebab-menu");
    await waitForText(panel, "Log out");
    await screenshotSizes(panel, "asset-menu");
    await click(panel, "#kebab-menu");
    await click(panel, "#versions-tab");
    await waitFor(async () => (await firstVersionRow()) === "3 - Final hero car for the trailer", {
      what: "the version list again",
    });

    saveInHost(localPath);
    await waitForText(panel, "Refreshing changes...");
    await screenshotSizes(panel, "asset-refreshing-changes");
    await waitForText(panel, "Upload your changes");
    await screenshotSizes(panel, "asset-upload-prompt");
    const locks = simulator.control.requests({ service: "bridge", path: "/api/v1/lock" });
    expect(locks).toHaveLength(1);
    expect(locks[0].body).toEqual({ files: [depotPath(HERO)] });

    await click(panel, { text: "Upload" });
    await waitForText(panel, "Changes uploaded successfully.");
    await screenshotSizes(panel, "asset-upload-success");
    await waitFor(async () => (await firstVersionRow()) === `4 - ${DESCRIPTION}`, {
      what: "the new version at the top of the history",
    });
    await waitFor(async () => !(await pageText(panel)).includes("Changes uploaded"), {
      timeout: 8000,
      what: "the success notice to go",
    });
  });

  it("after another user's newer version, keeping mine resolves and uploads again", async () => {
    const asset = { collection: "vehicles", file: "models/wheel.blend" };
    const { localPath } = await openInHost(asset);
    await saveAndWaitForPrompt(localPath);
    simulator.control.otherUserSubmits(depotPath(asset), { user: "bob" });

    await click(panel, { text: "Upload" });
    await waitForText(panel, "Outdated");
    await screenshotSizes(panel, "asset-resolve-prompt");
    await click(panel, { text: "Keep my version" });
    await waitFor(async () => !(await pageText(panel)).includes("Outdated"), {
      what: "the resolve prompt to go",
    });
    const [resolve] = simulator.control.requests({ path: "/api/v1/workspace/resolve" });
    expect(resolve.body).toEqual({ files: [depotPath(asset)], flags: "take-my-changes" });

    await waitForText(panel, "Upload your changes");
    await click(panel, { text: "Upload" });
    await waitForText(panel, "Changes uploaded successfully.");
    await waitFor(async () => (await firstVersionRow()) === `3 - ${DESCRIPTION}`, {
      what: "my version on top of the other user's",
    });
  });

  it("after another user's newer version, taking theirs writes it to disk", async () => {
    const asset = { collection: "vehicles", file: "models/interior/seat.blend" };
    const { localPath } = await openInHost(asset);
    await saveAndWaitForPrompt(localPath);
    const mine = readFileSync(localPath);
    simulator.control.otherUserSubmits(depotPath(asset), { user: "bob" });

    await click(panel, { text: "Upload" });
    await waitForText(panel, "Outdated");
    await click(panel, { text: "Download new version" });
    await waitFor(async () => !(await pageText(panel)).includes("Outdated"), {
      what: "the resolve prompt to go",
    });
    const [resolve] = simulator.control.requests({ path: "/api/v1/workspace/resolve" });
    expect(resolve.body.flags).toBe("");
    expect(readFileSync(localPath).equals(mine)).toBe(false);
    expect(await pageText(panel)).not.toContain("Upload your changes");
  });

  it("warns when another user is editing the asset that the host has open", async () => {
    const asset = { collection: "vehicles", file: "textures/decals.psd" };
    const localPath = path.join(
      simulator.dataDir,
      "workspaces",
      "alice-aurora-vehicles",
      "textures",
      "decals.psd",
    );
    // The host already shows the asset when the view opens on it.
    await hostShows(localPath);
    const login = await agentLogin(simulator);
    await mountAssetView(panel, await assetFields(simulator, login, asset));
    await waitForText(panel, "Another user is changing this file");
    expect(await pageText(panel)).toContain(
      "bob is working on this file. Your changes may be overwritten.",
    );
    await screenshotSizes(panel, "asset-checked-out-by-other");
    await click(panel, { text: "OK" });
    await waitFor(
      async () => !(await pageText(panel)).includes("Another user is changing this file"),
      { what: "the warning to go" },
    );
  });

  it("revert replaces the change with the server's version and reopens the file", async () => {
    const { localPath } = await openInHost(HERO);
    const server = readFileSync(localPath);
    await saveAndWaitForPrompt(localPath);
    const before = openRequests(panel).length;

    await click(panel, { text: "Revert" });
    await waitForText(panel, "Are you sure you want to revert all changes?.");
    await screenshotSizes(panel, "asset-confirm-revert");
    await click(panel, { text: "Revert" });
    expect(await waitForOpenRequest(panel, before + 1)).toBe(localPath);
    expect(readFileSync(localPath).equals(server)).toBe(true);
    const [revert] = simulator.control.requests({ path: "/api/v1/workspace/revert" });
    expect(revert.body).toEqual({ files: [depotPath(HERO)], clientFiles: [localPath] });
    expect(await pageText(panel)).not.toContain("Upload your changes");
  });

  it("shows another user's lock for five seconds, then the idle view", async () => {
    simulator.control.otherUserLocks(depotPath(HERO), { user: "bob" });
    // The view opens while the host shows another document: bob's lock is met on saving, not
    // as the other-user warning of a document check.
    await hostShows("/tmp/another-scene.blend");
    try {
      const { localPath } = await openInHost(HERO);
      // Saved without a change on disk: nothing is left over for the next test once bob lets go.
      panel.sendLine(`s${localPath}\n`);
      await waitForText(panel, "Cannot refresh the locked file.");
      const shownAt = Date.now();
      await screenshotSizes(panel, "asset-locked-file");
      await waitFor(async () => !(await pageText(panel)).includes("Cannot refresh"), {
        what: "the lock notice to go",
      });
      expect(Date.now() - shownAt).toBeGreaterThan(3500);
      expect(simulator.control.requests({ path: "/api/v1/lock" })).toEqual([]);
    } finally {
      simulator.control.otherUserReleases(depotPath(HERO));
    }
  });

  it("says when ten tries found the change not registered, and checks again", async () => {
    const { localPath } = await openInHost(HERO);
    // The sync agent answers, but has not registered the change, until the test says otherwise.
    simulator.control.clearRequests();
    simulator.control.addFault({
      service: "bridge",
      method: "POST",
      path: "/api/v1/fstat",
      kind: "status-500",
      record: { status: "success", data: [] },
    });
    saveInHost(localPath);
    await waitForText(panel, "Change not registered yet", 45000);
    const polls = () =>
      simulator.control
        .requests({ path: "/api/v1/fstat" })
        .filter((request) => request.body.files[0] === depotPath(HERO));
    expect(polls()).toHaveLength(10);
    simulator.control.clearFaults();
    await screenshotSizes(panel, "asset-not-registered");
    await click(panel, { text: "Check again" });
    await waitForText(panel, "Upload your changes");
    await click(panel, { text: "Revert" });
    await click(panel, { text: "Revert" });
    await waitFor(async () => !(await pageText(panel)).includes("Revert"), {
      what: "the revert to end",
    });
  }, 90000);

  it("in a collection without a workspace, downloads the asset into the folder chosen", async () => {
    const asset = { collection: "environments", file: "track.blend" };
    const login = await agentLogin(simulator);
    const fields = await assetFields(simulator, login, asset);
    expect(fields.qzclient).toBe("");
    await mountAssetView(panel, fields);
    await waitForText(panel, "Choose a location to download the file.");
    await screenshotSizes(panel, "asset-choose-location");
    expect(simulator.control.requests({ path: "/api/v1/workspace/sync" })).toEqual([]);

    // While the modal chooser runs the engine answers nothing: press, then drive the chooser.
    const folder = mkdtempSync(path.join(os.tmpdir(), "chosen workspace "));
    const before = openRequests(panel).length;
    const pressed = click(panel, { text: "Choose download location", last: true });
    const chooser = await waitFor(() => chooserWindow(), { what: "the folder chooser" });
    panel.x11("xdotool", "windowfocus", "--sync", chooser);
    panel.x11("xdotool", "type", "--delay", "5", folder);
    panel.x11("xdotool", "key", "Return");
    await pressed;

    const localPath = await waitForOpenRequest(panel, before + 1);
    expect(localPath).toBe(path.join(folder, "track.blend"));
    const [created] = simulator.control.requests({ method: "PUT", path: "/api/v1/workspace" });
    expect(created.body).toMatchObject({
      Root: folder,
      Stream: fields.stream,
      Options: "allwrite",
    });
    expect(created.body.Client).toMatch(/^alice-aurora-environments-\d+-ws$/);
    expect(readFileSync(localPath).length).toBeGreaterThan(0);
  });

  it("logs out when the session expires during an upload", async () => {
    // In the workspace that the folder chooser test created.
    const { localPath } = await openInHost({
      collection: "environments",
      file: "terrain/rocks/rock_01.blend",
    });
    await saveAndWaitForPrompt(localPath);
    simulator.control.expireSession("alice");
    expectedRefusal = /expired|session/i;
    await click(panel, { text: "Upload" });
    await waitFor(() => panel.evaluate(`assetViewStore.getState().account_key === ""`), {
      what: "the store to be cleared",
    });
    expect(await panel.evaluate(`document.querySelector("[data-asset-view]")`)).toBeNull();
  });

  it("shows the error box when the sync agent is gone, and OK returns to the idle view", async () => {
    const login = await agentLogin(simulator);
    const fields = await assetFields(simulator, login, HERO);
    await simulator.control.stopAgent();
    await mountAssetView(panel, fields);
    await waitForText(panel, "Tesmar Sync could not be reached");
    await screenshotSizes(panel, "asset-download-error");
    await click(panel, { text: "OK" });
    await waitFor(async () => !(await pageText(panel)).includes("could not be downloaded"), {
      what: "the error box to go",
    });
    // The watcher could not be started either, which stays said, with a way to ask again.
    expect(await pageText(panel)).toContain("could not be asked to watch this file");
    await simulator.control.startAgent();
    await click(panel, { text: "Try again" });
    await waitFor(async () => !(await pageText(panel)).includes("could not be reached"), {
      what: "the watch line to go",
    });
  });
});
