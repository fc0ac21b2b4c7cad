// A host application for the kill runs: starts the panel as its child with pipes on its standard
// streams, as Blender does, and on the runner's word sends its identity or starts a burst of host
// lines. With --hold-input a helper of the host keeps the panel's input open after the host dies.
// Prints the panel's (and the helper's) process id as one JSON line.
//   node soakhost.mjs PROGRAM FOLDER MARKER [--hold-input]
import { spawn } from "node:child_process";
import readline from "node:readline";

const [program, folder, marker, holdInput] = process.argv.slice(2);

const panel = spawn(program, [], {
  cwd: folder,
  // Standard error is not a pipe to this host: a write into a dead host's pipe would end the panel
  // by SIGPIPE and hide whether it ends itself.
  stdio: ["pipe", "pipe", "ignore"],
  env: {
    ...process.env,
    QT_QPA_PLATFORM: "offscreen",
    QT_QUICK_BACKEND: "software",
    QTWEBENGINE_DISABLE_SANDBOX: "1",
    // Inherited by every process the panel starts: how the runner finds the whole tree.
    DAMPANEL_SOAK_RUN: marker,
  },
});
panel.stdout.resume();
panel.stdin.on("error", () => {});

let helper = null;
if (holdInput === "--hold-input") {
  helper = spawn("sleep", ["600"], { stdio: ["ignore", "ignore", "ignore", panel.stdin] });
}
console.log(JSON.stringify({ panel: panel.pid, helper: helper?.pid ?? null }));

const BURST_LINES = [
  "f/soak/shot-a.blend\n",
  "s/soak/shot-a.blend\n",
  "r/soak/shot-a.blend\n",
  "l\n",
];
readline.createInterface({ input: process.stdin }).on("line", (command) => {
  if (command === "identity") panel.stdin.write(`i${process.pid},/soak/scene.blend\n`);
  if (command === "burst") {
    let count = 0;
    setInterval(() => {
      for (let i = 0; i < 8; i += 1) panel.stdin.write(BURST_LINES[count++ % BURST_LINES.length]);
    }, 1);
  }
});
