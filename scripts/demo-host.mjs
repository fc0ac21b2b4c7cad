// The demo: the services simulator, and a stand-in for Blender that starts the panel from dist/ the
// way Blender does and drives it from this terminal. Open requests from the panel are "opened" and
// answered with a document line; typed commands send saves, renders and show requests.
//   node scripts/demo-host.mjs        (make demo-terminal builds dist/ first)
import { spawn } from "node:child_process";
import { openSync, utimesSync } from "node:fs";
import path from "node:path";
import readline from "node:readline";
import { fileURLToPath } from "node:url";
import { startSimulator } from "../simulator/simulator.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const dist = path.join(root, "dist");

const simulator = await startSimulator({ damPort: 8080, controlPort: 8079 });
const { demoLogin } = simulator;

const environment = { ...process.env };
if (process.getuid?.() === 0) environment.QTWEBENGINE_DISABLE_SANDBOX = "1"; // the engine refuses root otherwise
if (!environment.DISPLAY && !environment.WAYLAND_DISPLAY) {
  console.error("No display: set DISPLAY (for example run under `xvfb-run -a make demo`).");
  await simulator.close();
  process.exit(1);
}

// The panel copies its log to standard error; keep this terminal for the commands.
const panelErrors = path.join(dist, "logs", "stderr.txt");
const panel = spawn(path.join(dist, "tesmar-dam-panel"), [], {
  cwd: dist,
  stdio: ["pipe", "pipe", openSync(panelErrors, "a")],
  env: environment,
});
let document = null;
const send = (line) => panel.stdin.write(`${line}\n`);
// The host names itself first; the panel waits for this line once its page has loaded.
send(`i${process.pid},-`);

// Open requests: one path and CR LF per line.
readline.createInterface({ input: panel.stdout, crlfDelay: Infinity }).on("line", (line) => {
  document = line;
  console.log(`[host] opening ${document}`);
  send(`f${document}`);
});

console.log(`Tesmar DAM panel demo
  DAM URL ${demoLogin.url}, user ${demoLogin.user}, password ${demoLogin.password}
  simulator control ${simulator.controlUrl}/control/   data ${simulator.dataDir}
  panel log dist/logs/run.log (standard error: dist/logs/stderr.txt)
Commands: s = save the open document, r = render it, l = show the panel, q = quit`);

const commands = readline.createInterface({ input: process.stdin });
commands.on("line", (command) => {
  switch (command.trim()) {
    case "s":
      if (!document) return console.log("[host] no document is open yet");
      utimesSync(document, new Date(), new Date()); // the agent's watcher sees a saved file
      send(`s${document}`);
      return console.log(`[host] saved ${document}`);
    case "r":
      if (!document) return console.log("[host] no document is open yet");
      send(`r${document}`);
      return console.log(`[host] rendering ${document}`);
    case "l":
      return send("l");
    case "q":
      return quit();
    default:
      return console.log("Commands: s, r, l, q");
  }
});
commands.on("close", quit);
process.on("SIGINT", quit);

panel.on("exit", async (code, signal) => {
  console.log(`[host] panel ended (${signal ?? code})`);
  await simulator.close();
  process.exit(0);
});

// Closing the panel's input is how a host that goes away ends it: the panel ends its whole tree.
function quit() {
  panel.stdin.end();
}
