// Real Blender with the panel as an artist gets it from the Debian package: the add-on installed
// from the package's zip with no folder set, the unpacked package's launcher on the PATH. Window >
// Tesmar DAM starts the installed panel in the user's own state folder, at Blender's resolution
// scale, and the panel follows Blender's file.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { execFileSync } from "node:child_process";
import { copyFileSync, existsSync, mkdtempSync, readFileSync, readlinkSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { startXvfb } from "./harness/xvfb.mjs";
import { startBlender } from "./harness/blenderprocess.mjs";
import { distFolder, repoRoot } from "./harness/paths.mjs";
import { isAlive } from "./harness/processtree.mjs";
import { waitFor } from "./harness/wait.mjs";

const TIMEOUT = 240000;
const NAME = "tesmar-dam-panel";
const VERSION = readFileSync(path.join(repoRoot, "VERSION"), "utf8").trim();
const PACKAGE = path.join(distFolder, `${NAME}_${VERSION}_amd64.deb`);
const activeDocumentIs = (file) =>
  `require("photoshop").app.activeDocument.path === ${JSON.stringify(file)}`;

function unpackPackage() {
  if (!existsSync(PACKAGE)) throw new Error(`${PACKAGE} is missing: make package builds it`);
  const root = mkdtempSync(path.join(os.tmpdir(), "dampanel-unpacked-"));
  execFileSync("dpkg-deb", ["-x", PACKAGE, root]);
  return root;
}

describe("Blender with the add-on and the panel from the Debian package", () => {
  let root; // the unpacked package
  let stateHome;
  let xvfb;
  let blender;
  let panel;
  let scenes;
  beforeAll(async () => {
    root = unpackPackage();
    stateHome = mkdtempSync(path.join(os.tmpdir(), "dampanel-state-"));
    const folder = mkdtempSync(path.join(os.tmpdir(), "dampanel-scenes-"));
    scenes = Object.fromEntries(
      ["cube", "monkey"].map((name) => {
        const file = path.join(folder, `${name}.blend`);
        copyFileSync(path.join(repoRoot, "simulator", "fixtures", `${name}.blend`), file);
        return [name, file];
      }),
    );
    xvfb = await startXvfb();
    blender = await startBlender({
      display: xvfb.display,
      file: scenes.cube,
      addonZip: path.join(root, "usr", "share", NAME, "tesmar_dam.zip"),
      panelFolder: null,
      env: {
        PATH: `${path.join(root, "usr", "bin")}${path.delimiter}${process.env.PATH}`,
        XDG_STATE_HOME: stateHome,
      },
    });
  }, TIMEOUT);
  afterAll(async () => {
    await panel?.stop();
    await blender?.kill();
    await xvfb?.stop();
  });

  it("starts the installed panel in the user's state folder", async () => {
    expect(await blender.run("showPanel")).toEqual(["FINISHED"]);
    const folder = path.join(stateHome, NAME);
    expect((await blender.state()).panelFolder).toBe(folder);
    panel = await blender.panel();
    await panel.waitForLog(`Host PID ${blender.pid}`);
    // The launcher gave way to the program itself, which runs there.
    expect(readlinkSync(`/proc/${panel.pid}/exe`)).toBe(path.join(root, "usr", "lib", NAME, NAME));
    expect(readlinkSync(`/proc/${panel.pid}/cwd`)).toBe(folder);
    expect(existsSync(path.join(folder, "logs", "stderr.txt"))).toBe(true);
  });

  it("follows Blender's file, and Blender opens the file the panel asks for", async () => {
    await panel.waitForPage(activeDocumentIs(scenes.cube));
    await panel.evaluate(`require("uxp").shell.openPath(${JSON.stringify(scenes.monkey)})`);
    await waitFor(async () => (await blender.state()).filepath === scenes.monkey, {
      what: "Blender to open the file",
    });
    await panel.waitForPage(activeDocumentIs(scenes.monkey));
    expect(await panel.evaluate("window.devicePixelRatio")).toBe(1);
  });

  it("starts the panel at Blender's resolution scale", async () => {
    const { pid } = panel;
    await blender.run("disableAddon"); // ends the panel
    await waitFor(() => !isAlive(pid), { what: "the panel to end" });
    await blender.run("setResolutionScale", 1.25);
    await blender.run("enableAddon");
    await blender.run("showPanel");
    panel = await blender.panel();
    await panel.waitForPage("window.devicePixelRatio === 1.25");
    // The page knows its scale before the window is shown, once the page has loaded.
    const window = await waitFor(() => panel.windowId(), { what: "the panel's window" });
    const geometry = panel.x11("xdotool", "getwindowgeometry", window);
    expect(geometry).toContain("Geometry: 750x500");
  });
});
