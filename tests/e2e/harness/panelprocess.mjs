// Starts the real panel program from dist/ in a scratch working folder, as the host does, and gives
// tests what a host and a person have: host lines on its stdin, open requests from its stdout, its
// log, its page through the web engine's remote debugging protocol, and its window on an X display.
import { spawn, execFileSync } from "node:child_process";
import {
  copyFileSync,
  mkdirSync,
  mkdtempSync,
  readFileSync,
  writeFileSync,
  existsSync,
} from "node:fs";
import { once } from "node:events";
import net from "node:net";
import os from "node:os";
import path from "node:path";
import CDP from "chrome-remote-interface";
import { repoRoot, distFolder, artifactsFolder } from "./paths.mjs";
import { descendantsOf, isAlive, killTree } from "./processtree.mjs";
import { waitFor } from "./wait.mjs";

const PROGRAM = "tesmar-dam-panel";

// The panel is shown once its own theme root is in the page (not the one the page draws ahead with
// the welcome, marked data-first-screen, before the panel's scripts have run).
export const PANEL_SHOWN = `document.querySelector("sp-theme:not([data-first-screen])") !== null`;

export async function freePort() {
  const server = net.createServer();
  server.listen(0, "127.0.0.1");
  await once(server, "listening");
  const { port } = server.address();
  server.close();
  await once(server, "close");
  return port;
}

// A working folder like the one the host starts the program in: logs/config.xml and the icon.
export function makeScratchFolder({ level = "INFO", configXml } = {}) {
  const folder = mkdtempSync(path.join(os.tmpdir(), "dampanel-"));
  mkdirSync(path.join(folder, "logs"));
  mkdirSync(path.join(folder, "icon"));
  writeFileSync(
    path.join(folder, "logs", "config.xml"),
    configXml ?? `<?xml version="1.0"?>\n<config>\n  <log_level>${level}</log_level>\n</config>\n`,
  );
  copyFileSync(
    path.join(distFolder, "icon", "plugin_402x.png"),
    path.join(folder, "icon", "plugin_402x.png"),
  );
  return folder;
}

export async function startPanel({
  display,
  level = "INFO",
  folder = makeScratchFolder({ level }),
  env = {},
  remoteDebugging = true,
  // The program blocks in its first read of a host line once the page has loaded (remote debugging
  // included), so a host names itself at once. The test runner is the host: a live process id, and
  // a one-character path that names no document.
  firstHostLine = `i${process.pid},-\n`,
  // Another build's folder (benchmarks compare builds): dist/ unless given.
  programFolder = distFolder,
} = {}) {
  const debugPort = remoteDebugging ? await freePort() : null;
  const child = spawn(path.join(programFolder, PROGRAM), [], {
    cwd: folder,
    stdio: ["pipe", "pipe", "pipe"],
    env: {
      ...process.env,
      QTWEBENGINE_DISABLE_SANDBOX: "1",
      ...(display
        ? { DISPLAY: display, QT_QPA_PLATFORM: "xcb" }
        : { QT_QPA_PLATFORM: "offscreen", QT_QUICK_BACKEND: "software" }),
      ...(debugPort ? { QTWEBENGINE_REMOTE_DEBUGGING: `127.0.0.1:${debugPort}` } : {}),
      ...env,
    },
  });
  const panel = new PanelProcess({ child, folder, display, debugPort });
  if (firstHostLine) panel.sendLine(firstHostLine);
  return panel;
}

export class PanelProcess {
  constructor({ child, folder, display, debugPort }) {
    this.child = child;
    this.pid = child.pid;
    this.folder = folder;
    this.display = display;
    this.debugPort = debugPort;
    this.stdout = "";
    this.stderr = "";
    this.consoleMessages = [];
    this.pageExceptions = []; // uncaught in page script; enabling the protocol replays earlier ones
    this.exited = once(child, "exit");
    child.stdout.on("data", (chunk) => (this.stdout += chunk.toString("utf8")));
    child.stderr.on("data", (chunk) => (this.stderr += chunk.toString("utf8")));
    child.stdin.on("error", () => {}); // writing to a program that has ended is not the test's failure
  }

  // A panel that another program started (Blender): its page, log, window and process tree. Its
  // standard streams belong to that program.
  static attach({ pid, folder, display, debugPort }) {
    const panel = Object.create(PanelProcess.prototype);
    Object.assign(panel, { child: null, pid, folder, display, debugPort });
    Object.assign(panel, { consoleMessages: [], pageExceptions: [] });
    Object.defineProperty(panel, "exited", {
      get: () => waitFor(() => !isAlive(pid), { timeout: 10000, what: "the panel to end" }),
    });
    return panel;
  }

  get logPath() {
    return path.join(this.folder, "logs", "run.log");
  }

  logFileExists() {
    return existsSync(this.logPath);
  }

  logText() {
    return existsSync(this.logPath) ? readFileSync(this.logPath, "utf8") : "";
  }

  // Messages of the log entries, without their time and source.
  logMessages() {
    return this.logText()
      .split("\n")
      .filter((line) => line.length > 0)
      .map((line) => line.replace(/^.*? \[[^\]]*\] : /, ""));
  }

  waitForLog(text, timeout = 20000) {
    return waitFor(() => this.logText().includes(text), { timeout, what: `log entry "${text}"` });
  }

  sendLine(text) {
    this.child.stdin.write(text);
  }

  closeStdin() {
    this.child.stdin.end();
  }

  isRunning() {
    if (!this.child) return isAlive(this.pid);
    return this.child.exitCode === null && this.child.signalCode === null && isAlive(this.pid);
  }

  descendants() {
    return descendantsOf(this.pid);
  }

  // The page of the panel through the remote debugging protocol.
  async page() {
    if (this.client) return this.client;
    const options = { host: "127.0.0.1", port: this.debugPort };
    const target = await waitFor(
      async () => {
        try {
          const targets = await CDP.List(options);
          return targets.find((t) => t.type === "page" && t.url.includes("custom-index.html"));
        } catch {
          return undefined;
        }
      },
      { what: "the panel page on the remote debugging port" },
    );
    this.client = await CDP({ ...options, target });
    this.client.Runtime.consoleAPICalled((event) => this.consoleMessages.push(event));
    this.client.Runtime.exceptionThrown((event) => this.pageExceptions.push(event));
    await this.client.Runtime.enable();
    await this.client.Page.enable();
    return this.client;
  }

  // Evaluates an expression in the page (awaiting a promise) and returns its value.
  async evaluate(expression) {
    const { Runtime } = await this.page();
    const { result, exceptionDetails } = await Runtime.evaluate({
      expression,
      awaitPromise: true,
      returnByValue: true,
    });
    if (exceptionDetails) {
      const description = exceptionDetails.exception?.description ?? exceptionDetails.text;
      throw new Error(`page script failed: ${description}`);
    }
    return result.value;
  }

  waitForPage(expression, timeout = 20000) {
    return waitFor(() => this.evaluate(expression), { timeout, what: expression });
  }

  // What the web view shows, as PNG, kept under tests/artifacts/.
  async screenshotPage(name) {
    const { Page } = await this.page();
    const { data } = await Page.captureScreenshot({ format: "png" });
    return saveArtifact(name, Buffer.from(data, "base64"));
  }

  // The visible X window of the panel (needs a display), or null while there is none.
  windowId() {
    try {
      const found = this.x11("xdotool", "search", "--onlyvisible", "--pid", String(this.pid));
      return found.trim().split("\n").pop();
    } catch {
      return null; // xdotool exits with an error when no window matches
    }
  }

  x11(command, ...args) {
    return execFileSync(command, args, {
      env: { ...process.env, DISPLAY: this.display },
    }).toString();
  }

  // The whole window as a person sees it, native parts included.
  grabWindow(name) {
    const png = execFileSync("import", ["-window", this.windowId(), "png:-"], {
      env: { ...process.env, DISPLAY: this.display },
      maxBuffer: 64 * 1024 * 1024,
    });
    return saveArtifact(name, png);
  }

  // Asks the window to close, as a window manager's close button does.
  closeWindow() {
    this.x11(
      path.join(repoRoot, "build", "native", "tests", "e2e", "x11-close-window"),
      this.windowId(),
    );
  }

  async stop() {
    if (this.client) await this.client.close().catch(() => {});
    if (this.isRunning()) killTree(this.pid);
    await Promise.race([this.exited, new Promise((resolve) => setTimeout(resolve, 5000))]);
  }
}

function saveArtifact(name, bytes) {
  mkdirSync(artifactsFolder, { recursive: true });
  const file = path.join(artifactsFolder, `${name}.png`);
  writeFileSync(file, bytes);
  return file;
}
