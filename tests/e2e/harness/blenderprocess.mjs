// Real Blender with the Tesmar DAM add-on, on an X display, driven as an artist would drive it: a
// driver script inside Blender carries out the test's commands (show the panel, change, save,
// render, quit) and answers with Blender's state. The panel Blender starts is reached through the
// web engine's remote debugging protocol like any other.
import { spawn, execFileSync } from "node:child_process";
import { createHash } from "node:crypto";
import { once } from "node:events";
import {
  appendFileSync,
  existsSync,
  mkdirSync,
  mkdtempSync,
  readFileSync,
  symlinkSync,
} from "node:fs";
import os from "node:os";
import path from "node:path";
import { repoRoot, distFolder, artifactsFolder } from "./paths.mjs";
import { freePort, makeScratchFolder, PanelProcess } from "./panelprocess.mjs";
import { isAlive } from "./processtree.mjs";
import { waitFor } from "./wait.mjs";

const ADDON = "tesmar_dam";
const DRIVER = path.join(repoRoot, "tests", "e2e", "tools", "blender-driver.py");
// Blender draws with software OpenGL here; its first start compiles its shaders.
const START_TIMEOUT = 180000;

// A folder the panel can be started from: the built program, and logs and icon of its own.
export function makePanelFolder() {
  const folder = makeScratchFolder();
  symlinkSync(path.join(distFolder, "tesmar-dam-panel"), path.join(folder, "tesmar-dam-panel"));
  return folder;
}

// The add-on comes from its folder in this repository, or from `addonZip` as an artist installs
// it; `panelFolder` null leaves its folder preference empty.
export async function startBlender({
  display,
  file,
  panelFolder = makePanelFolder(),
  addonZip,
  env = {},
}) {
  const home = mkdtempSync(path.join(os.tmpdir(), "dampanel-blender-"));
  const scripts = path.join(home, "scripts");
  const control = path.join(home, "control");
  for (const folder of [path.join(scripts, "addons"), path.join(home, "config"), control]) {
    mkdirSync(folder, { recursive: true });
  }
  if (!addonZip) {
    // Installed the way an artist installs it from a folder: the add-on's own directory.
    symlinkSync(path.join(repoRoot, "blender", ADDON), path.join(scripts, "addons", ADDON));
  }
  const debugPort = await freePort();
  const child = spawn(
    "blender",
    ["--factory-startup", ...(file ? [file] : []), "--python", DRIVER],
    {
      stdio: ["ignore", "pipe", "pipe"],
      env: {
        ...process.env,
        DISPLAY: display,
        BLENDER_USER_SCRIPTS: scripts,
        BLENDER_USER_CONFIG: path.join(home, "config"),
        TESMAR_E2E_CONTROL: control,
        // Inherited by the panel Blender starts.
        QTWEBENGINE_DISABLE_SANDBOX: "1",
        QTWEBENGINE_REMOTE_DEBUGGING: `127.0.0.1:${debugPort}`,
        QT_QPA_PLATFORM: "xcb",
        ...env,
      },
    },
  );
  const blender = new BlenderProcess({ child, control, display, debugPort });
  await blender.answer("ready", START_TIMEOUT);
  if (addonZip) await blender.run("installAddon", addonZip);
  await blender.run("enableAddon");
  if (panelFolder) await blender.run("setPanelFolder", panelFolder);
  return blender;
}

export class BlenderProcess {
  constructor({ child, control, display, debugPort }) {
    this.child = child;
    this.pid = child.pid;
    this.control = control;
    this.display = display;
    this.debugPort = debugPort;
    this.output = "";
    this.commandsSent = 0;
    this.exited = once(child, "exit");
    child.stdout.on("data", (chunk) => (this.output += chunk.toString("utf8")));
    child.stderr.on("data", (chunk) => (this.output += chunk.toString("utf8")));
  }

  answers() {
    const file = path.join(this.control, "answers.jsonl");
    if (!existsSync(file)) return [];
    return readFileSync(file, "utf8")
      .split("\n")
      .filter(Boolean)
      .map((line) => JSON.parse(line));
  }

  async answer(id, timeout = 30000) {
    const found = await waitFor(
      () => {
        if (!this.isRunning()) throw new Error(`Blender ended:\n${this.output}`);
        return this.answers().find((record) => record.id === id);
      },
      { timeout, interval: 50, what: `Blender's answer to ${id}` },
    );
    if (found.error) throw new Error(`Blender failed at ${id}: ${found.error}`);
    return found.value;
  }

  // Has the driver carry out a command on Blender's main thread and returns its answer.
  async run(command, ...args) {
    const id = `${command}-${++this.commandsSent}`;
    this.send(id, command, args);
    return this.answer(id);
  }

  // A command after which Blender may not answer (it quits).
  send(id, command, args = []) {
    appendFileSync(
      path.join(this.control, "commands.jsonl"),
      `${JSON.stringify({ id, do: command, args })}\n`,
    );
  }

  state() {
    return this.run("state");
  }

  // The panel Blender started, once it runs, with the folder it runs in.
  async panel() {
    const { panelPid, panelFolder } = await this.state();
    if (!panelPid) throw new Error("Blender has no panel running");
    return PanelProcess.attach({
      pid: panelPid,
      folder: panelFolder,
      display: this.display,
      debugPort: this.debugPort,
    });
  }

  isRunning() {
    return this.child.exitCode === null && this.child.signalCode === null && isAlive(this.pid);
  }

  windowId() {
    try {
      return this.x11("xdotool", "search", "--onlyvisible", "--pid", String(this.pid))
        .trim()
        .split("\n")
        .pop();
    } catch {
      return null;
    }
  }

  x11(command, ...args) {
    return execFileSync(command, args, {
      env: { ...process.env, DISPLAY: this.display },
    }).toString();
  }

  // Blender on the left of the screen and the panel's window on its right, as an artist arranges
  // them (the test's X server has no window manager to place them). The pointer rests over Blender,
  // where its dialogs open.
  async placeBeside(panel, { width = 1280, height = 800, panelWidth = 430 } = {}) {
    const panelWindow = await waitFor(() => panel.windowId(), { what: "the panel's window" });
    this.x11("xdotool", "windowsize", this.windowId(), String(width - panelWidth), String(height));
    this.x11("xdotool", "windowmove", panelWindow, String(width - panelWidth), "0");
    this.x11("xdotool", "windowsize", panelWindow, String(panelWidth), String(height));
    this.x11("xdotool", "mousemove", String((width - panelWidth) / 2), String(height / 2));
    await this.run("redraw");
  }

  // A real key press in Blender's window (Escape, Return), as the artist's keyboard gives it.
  pressKey(key) {
    const window = this.windowId();
    this.x11("xdotool", "windowfocus", "--sync", window);
    this.x11("xdotool", "key", key);
  }

  // The whole screen as a person sees it (Blender and the panel beside it), kept under
  // tests/artifacts/.
  grabScreen(name) {
    mkdirSync(artifactsFolder, { recursive: true });
    const file = path.join(artifactsFolder, `${name}.png`);
    this.x11("import", "-window", "root", file);
    return file;
  }

  // A fingerprint of what Blender's window shows; it changes when, say, a dialog opens.
  windowPicture() {
    const pixels = execFileSync("import", ["-window", this.windowId(), "rgb:-"], {
      env: { ...process.env, DISPLAY: this.display },
      maxBuffer: 64 * 1024 * 1024,
    });
    return createHash("sha1").update(pixels).digest("hex");
  }

  async kill() {
    if (this.isRunning()) this.child.kill("SIGKILL");
    await this.exited;
  }
}
