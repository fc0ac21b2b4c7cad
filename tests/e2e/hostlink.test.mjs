// The program driven by a host over its standard streams: document and save lines reach page script,
// the rendering notice shows in the window, open requests come out on stdout, and the program ends
// with its whole process tree when the host is gone.
import { afterAll, afterEach, beforeAll, describe, expect, it } from "vitest";
import { execFileSync } from "node:child_process";
import { startXvfb } from "./harness/xvfb.mjs";
import { PANEL_SHOWN, startPanel } from "./harness/panelprocess.mjs";
import { startFakeHost } from "./harness/fakehost.mjs";
import { isAlive } from "./harness/processtree.mjs";
import { waitFor } from "./harness/wait.mjs";

describe("host link", () => {
  let xvfb;
  let host;
  let panel;
  beforeAll(async () => {
    xvfb = await startXvfb();
  });
  afterEach(async () => {
    await panel?.stop();
    await host?.kill();
  });
  afterAll(async () => {
    await xvfb?.stop();
  });

  async function startWithHost() {
    host = startFakeHost();
    panel = await startPanel({ display: xvfb.display, firstHostLine: host.identityLine() });
    await panel.waitForPage(PANEL_SHOWN);
  }

  function processTree() {
    return [panel.pid, ...panel.descendants()];
  }

  it("ends with all its descendants when the host is killed", async () => {
    await startWithHost();
    const tree = processTree();
    expect(tree.length).toBeGreaterThan(1); // the web engine's helpers
    await host.kill();
    // The host's pipe is still held open here: the watch on the host's process notices (or, where
    // the system cannot watch it, the watchdog's next one-second tick).
    await waitFor(() => tree.every((pid) => !isAlive(pid)), {
      timeout: 1500,
      interval: 10,
      what: "the program and its descendants to end",
    });
    // Ended by the watch on the host's process, not by the tick.
    expect(panel.logText()).toContain(`Host process ended ${host.pid}`);
  });

  it("ends with all its descendants when the host closes its standard input", async () => {
    await startWithHost();
    const tree = processTree();
    panel.closeStdin();
    await waitFor(() => tree.every((pid) => !isAlive(pid)), {
      what: "the program and its descendants to end",
    });
    expect(panel.logText()).toContain("Host input ended");
  });

  it("passes document and save lines to page script", async () => {
    await startWithHost();
    await panel.evaluate(`
      window.saveNotices = [];
      require("photoshop").action.addNotificationListener(
        [{ event: "backgroundSaveCompleted" }],
        (...args) => window.saveNotices.push(args),
      );
    `);
    expect(await panel.evaluate(`require("photoshop").app.activeDocument.path`)).toBeNull();

    panel.sendLine("f/projects/aurora/hero car.blend\n");
    await panel.waitForPage(
      `require("photoshop").app.activeDocument.path === "/projects/aurora/hero car.blend"`,
    );

    panel.sendLine("s/projects/aurora/hero car.blend\n");
    await panel.waitForPage("window.saveNotices.length > 0");
    // A later line's effect shows that no second notice for the save is on its way.
    panel.sendLine("f/projects/aurora/next.blend\n");
    await panel.waitForPage(
      `require("photoshop").app.activeDocument.path === "/projects/aurora/next.blend"`,
    );
    expect(await panel.evaluate("window.saveNotices")).toEqual([["backgroundSaveCompleted"]]);
  });

  it("has the new path in place when a save of a new document is noticed", async () => {
    await startWithHost();
    await panel.evaluate(`
      window.pathsAtSave = [];
      require("photoshop").action.addNotificationListener(["backgroundSaveCompleted"], () =>
        window.pathsAtSave.push(require("photoshop").app.activeDocument.path),
      );
    `);
    for (const name of ["first", "second", "third"]) {
      panel.sendLine(`s/projects/aurora/${name}.blend\n`);
      await panel.waitForPage(`window.pathsAtSave.length > 0`);
      expect(await panel.evaluate("window.pathsAtSave.shift()")).toBe(
        `/projects/aurora/${name}.blend`,
      );
    }
  });

  it("shows the closed window again on a show line", async () => {
    await startWithHost();
    await waitFor(() => panel.windowId(), { what: "the window to show" });
    panel.closeWindow();
    await waitFor(() => panel.windowId() === null, { what: "the window to be hidden" });
    panel.sendLine("l\n");
    await waitFor(() => panel.windowId(), { what: "the window to show again" });
    expect(panel.isRunning()).toBe(true);
  });

  it("writes exactly one open request for a blend file opened from page script", async () => {
    await startWithHost();
    await panel.evaluate(`
      const { shell } = require("uxp");
      shell.openPath("/tmp/workspace/notes.png");
      shell.openPath("/tmp/workspace/hero.BLEND");
      shell.openPath("/tmp/workspace/hero car.blend");
    `);
    await panel.waitForLog("Open file command sent");
    await waitFor(() => panel.stdout.length > 0, { what: "the open request" });
    expect(panel.stdout).toBe("/tmp/workspace/hero car.blend\r\n");
  });

  it("shows the rendering notice at the bottom of the window for the file it opened", async () => {
    await startWithHost();
    await panel.evaluate(`require("uxp").shell.openPath("/tmp/workspace/hero.blend")`);
    await panel.waitForLog("Open file command sent");
    const before = panel.grabWindow("hostlink-before-rendering");

    panel.sendLine("r/tmp/workspace/hero.blend\n");
    await panel.waitForLog("active docu while rendering");
    const shown = await waitFor(
      () => {
        const file = panel.grabWindow("hostlink-rendering-notice");
        return bottomStripDiffers(before, file) ? file : null;
      },
      { what: "the notice to be painted" },
    );
    expect(shown).toBeTruthy();

    panel.sendLine("f/tmp/workspace/other.blend\n");
    await waitFor(() => !bottomStripDiffers(before, panel.grabWindow("hostlink-notice-removed")), {
      what: "the notice to go",
    });
  });
});

// Whether the bottom 20 pixel rows of two window grabs differ, as a person would see a new strip.
function bottomStripDiffers(firstPng, secondPng) {
  const crop = (file) =>
    execFileSync("convert", [
      file,
      "-gravity",
      "South",
      "-crop",
      "x20+0+0",
      "-format",
      "%#",
      "info:",
    ])
      .toString()
      .trim();
  return crop(firstPng) !== crop(secondPng);
}
