// Real Blender with the Tesmar DAM add-on: the add-on starts the panel, which follows Blender's
// process and file; the files the panel asks for open in Blender, after asking about unsaved
// changes; saves and renders reach the panel; and the panel, with every helper of its web engine,
// ends with Blender however Blender ends.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { copyFileSync, mkdtempSync, readFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { startXvfb } from "./harness/xvfb.mjs";
import { startBlender } from "./harness/blenderprocess.mjs";
import { PANEL_SHOWN } from "./harness/panelprocess.mjs";
import { PanelSession } from "./harness/panelflows.mjs";
import { click, waitForText } from "./harness/assetview.mjs";
import { ensureNetworkLink } from "./harness/networklink.mjs";
import { startSimulator } from "../../simulator/simulator.mjs";
import { isAlive } from "./harness/processtree.mjs";
import { repoRoot } from "./harness/paths.mjs";
import { waitFor } from "./harness/wait.mjs";

const TIMEOUT = 240000;
const activeDocumentIs = (file) =>
  `require("photoshop").app.activeDocument.path === ${JSON.stringify(file)}`;

// Scenes in a folder whose names hold blanks and letters beyond ASCII, as workspaces do.
function makeScenes() {
  const folder = mkdtempSync(path.join(os.tmpdir(), "dampanel-scenes "));
  const scene = (fixture, name) => {
    const file = path.join(folder, name);
    copyFileSync(path.join(repoRoot, "simulator", "fixtures", fixture), file);
    return file;
  };
  return {
    cube: scene("cube.blend", "Würfel eins.blend"),
    monkey: scene("monkey.blend", "Affe zwei ✓.blend"),
    torus: scene("torus.blend", "Torus, drei.blend"),
  };
}

function processTree(panel) {
  return [panel.pid, ...panel.descendants()];
}

async function expectAllEnded(pids, what) {
  await waitFor(() => pids.every((pid) => !isAlive(pid)), { timeout: 5000, what });
}

describe("Blender with the add-on", () => {
  let simulator;
  let xvfb;
  let scenes;
  let blender;
  let panel;
  let session; // the artist in the panel
  beforeAll(async () => {
    ensureNetworkLink(); // the panel logs in only while the machine counts as online
    simulator = await startSimulator({ damPort: 0 });
    xvfb = await startXvfb();
    scenes = makeScenes();
    blender = await startBlender({ display: xvfb.display, file: scenes.cube });
  }, TIMEOUT);
  afterAll(async () => {
    await panel?.stop();
    await blender?.kill();
    await xvfb?.stop();
    await simulator?.close();
  });

  it("starts the panel, which follows Blender's process and file", async () => {
    expect(await blender.run("showPanel")).toEqual(["FINISHED"]);
    panel = await blender.panel();
    await panel.waitForLog(`Host PID ${blender.pid}`);
    await panel.waitForPage(PANEL_SHOWN);
    await panel.waitForPage(activeDocumentIs(scenes.cube));
    expect(panel.descendants().length).toBeGreaterThan(0); // the web engine's helpers
    await blender.placeBeside(panel);
  });

  it("lets the artist log in through the panel", async () => {
    session = new PanelSession({ simulator, panel });
    if ((await session.shownScreen()) === "welcome") await session.passWelcome();
    await session.waitForScreen("login");
    blender.grabScreen("blender-with-panel-login");
    await session.logIn();
  });

  it("opens the file the panel asks for, and the panel learns it is open", async () => {
    await panel.evaluate(`require("uxp").shell.openPath(${JSON.stringify(scenes.monkey)})`);
    await waitFor(async () => (await blender.state()).filepath === scenes.monkey, {
      what: "Blender to open the file",
    });
    expect((await blender.state()).objects).toContain("Suzanne");
    await panel.waitForPage(activeDocumentIs(scenes.monkey));
  });

  it("passes a save in Blender to the panel as a save notice", async () => {
    await panel.evaluate(`
      window.pathsAtSave = [];
      require("photoshop").action.addNotificationListener(["backgroundSaveCompleted"], () =>
        window.pathsAtSave.push(require("photoshop").app.activeDocument.path),
      );
    `);
    await blender.run("modify");
    await blender.run("save");
    await panel.waitForPage("window.pathsAtSave.length > 0");
    expect(await panel.evaluate("window.pathsAtSave")).toEqual([scenes.monkey]);
  });

  it("tells the artist, and opens nothing, when the file asked for is missing", async () => {
    const missing = path.join(path.dirname(scenes.cube), "gone.blend");
    await panel.evaluate(`require("uxp").shell.openPath(${JSON.stringify(missing)})`);
    await waitFor(() => blender.output.includes(`does not exist: ${missing}`), {
      what: "Blender to tell the artist",
    });
    expect((await blender.state()).filepath).toBe(scenes.monkey);
  });

  it("asks before throwing away unsaved changes: cancel keeps the file, save saves it", async () => {
    await blender.run("modify");
    expect((await blender.state()).isDirty).toBe(true);
    for (const [key, expectedFile] of [
      ["Escape", scenes.monkey],
      ["Return", scenes.torus],
    ]) {
      const before = blender.windowPicture();
      await panel.evaluate(`require("uxp").shell.openPath(${JSON.stringify(scenes.torus)})`);
      await waitFor(() => blender.windowPicture() !== before, { what: "Blender's question" });
      await new Promise((resolve) => setTimeout(resolve, 500)); // let it finish drawing
      if (key === "Escape") blender.grabScreen("blender-unsaved-changes-question");
      blender.pressKey(key);
      await waitFor(async () => (await blender.state()).filepath === expectedFile, {
        what: `Blender to show ${expectedFile} after ${key}`,
      });
    }
    // Escape kept the changes, Return saved them before the other file opened.
    await panel.waitForPage(activeDocumentIs(scenes.torus));
    expect((await blender.state()).isDirty).toBe(false);
  });

  it("opens the asset picked in the panel and uploads the change saved in Blender", async () => {
    const depotPath = "//aurora_stream/vehicles/main/hero_car.blend";
    const workspaceFile = path.join(
      simulator.control.workspace("alice-aurora-vehicles-ws").root,
      "hero_car.blend",
    );
    // Project, collection, file: as the artist browses to it.
    await session.click('[data-section="projects"] [data-index]', { text: "Aurora Racing" });
    await session.waitForElement("#collection-div", { text: "vehicles" });
    await session.click("#collection-div", { text: "vehicles" });
    const file = '[data-section="listing"] [data-row="file"] sp-text';
    await session.waitForElement(file, { text: "hero_car.blend" });
    await session.click(file, { text: "hero_car.blend" });
    await session.waitForScreen("asset");
    await waitFor(async () => (await blender.state()).filepath === workspaceFile, {
      what: "Blender to open the asset from the workspace",
    });
    await panel.waitForPage(activeDocumentIs(workspaceFile));

    await blender.run("modify");
    await blender.run("save");
    await waitForText(panel, "Upload your changes", 45000); // the agent's status is polled
    await blender.placeBeside(panel);
    blender.grabScreen("blender-with-panel-upload-prompt");
    await click(panel, { text: "Upload" });
    await waitForText(panel, "Changes uploaded successfully.");
    const head = simulator.world.depot.head(depotPath);
    expect(head.rev).toBe(4);
    expect(head.content.equals(readFileSync(workspaceFile))).toBe(true); // what Blender saved
  });

  it("tells the panel when it renders the file the panel opened last", async () => {
    await blender.run("render");
    await panel.waitForLog("active docu while rendering");
  });

  it("brings the running panel back instead of starting a second one", async () => {
    const panelPid = panel.pid;
    await waitFor(() => panel.windowId(), { what: "the panel's window" });
    panel.closeWindow();
    await waitFor(() => panel.windowId() === null, { what: "the panel's window to close" });
    await blender.run("showPanel");
    await waitFor(() => panel.windowId(), { what: "the panel's window to show again" });
    expect((await blender.state()).panelPid).toBe(panelPid);
  });

  it("leaves no panel and no web engine helper behind when Blender quits", async () => {
    await blender.placeBeside(panel);
    blender.grabScreen("blender-with-panel");
    const tree = processTree(panel);
    blender.send("quit", "quit");
    await blender.exited;
    await expectAllEnded(tree, "the panel and its helpers to end");
  });
});

describe("Blender with the add-on, ended otherwise", () => {
  let xvfb;
  let blender;
  beforeAll(async () => {
    xvfb = await startXvfb();
    blender = await startBlender({ display: xvfb.display });
  }, TIMEOUT);
  afterAll(async () => {
    await blender?.kill();
    await xvfb?.stop();
  });

  it("ends the panel when the add-on is disabled", async () => {
    await blender.run("showPanel");
    const panel = await blender.panel();
    await panel.waitForPage(PANEL_SHOWN);
    const tree = processTree(panel);
    await blender.run("disableAddon");
    await expectAllEnded(tree, "the panel and its helpers to end");
  });

  it("leaves no panel and no web engine helper behind when Blender is killed", async () => {
    await blender.run("enableAddon");
    await blender.run("showPanel");
    const panel = await blender.panel();
    await panel.waitForPage(PANEL_SHOWN);
    const tree = processTree(panel);
    await blender.kill();
    await expectAllEnded(tree, "the panel and its helpers to end");
  });
});
