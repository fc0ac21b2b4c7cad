// Kill runs: the real program under a host that is killed with SIGKILL at a random moment of its
// life (before the page has loaded, while the panel waits for the first line, idle, during a burst
// of lines; idle and burst also with the panel's input held open by a helper of the host). After
// 1.5 s no process of the program's tree may be left (a zombie counts as gone). Prints the figures
// and exits non-zero on any survivor.
//   node tests/soak/killruns.mjs [--runs N]      (needs `make dist`; run in a network namespace)
import { spawn } from "node:child_process";
import { once } from "node:events";
import { readdirSync, readFileSync } from "node:fs";
import path from "node:path";
import readline from "node:readline";
import { fileURLToPath } from "node:url";
import { makeScratchFolder } from "../e2e/harness/panelprocess.mjs";
import { distFolder } from "../e2e/harness/paths.mjs";
import { waitFor } from "../e2e/harness/wait.mjs";

const runsArgument = process.argv.indexOf("--runs");
const RUNS = runsArgument > 0 ? Number(process.argv[runsArgument + 1]) : 100;
const GONE_WITHIN_MS = 1500;
const PROGRAM = path.join(distFolder, "tesmar-dam-panel");
const HOST = path.join(path.dirname(fileURLToPath(import.meta.url)), "soakhost.mjs");

const SCENARIOS = [
  { name: "before the page has loaded", commands: [], killAfter: "start", spreadMs: 300 },
  {
    name: "waiting for the first line",
    commands: [],
    killAfter: "URL load successful",
    spreadMs: 500,
  },
  { name: "idle", commands: ["identity"], killAfter: "Host PID ", spreadMs: 1500 },
  {
    name: "idle, input held open",
    commands: ["identity"],
    killAfter: "Host PID ",
    spreadMs: 1500,
    holdInput: true,
  },
  {
    name: "during a burst of lines",
    commands: ["identity"],
    burst: true,
    killAfter: "Host PID ",
    spreadMs: 500,
  },
  {
    name: "during a burst, input held open",
    commands: ["identity"],
    burst: true,
    killAfter: "Host PID ",
    spreadMs: 500,
    holdInput: true,
  },
];

// Every live process that carries the run's marker in its environment.
function treeOf(marker) {
  const members = [];
  for (const name of readdirSync("/proc")) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const environ = readFileSync(`/proc/${name}/environ`, "latin1");
      if (!environ.split("\0").includes(`DAMPANEL_SOAK_RUN=${marker}`)) continue;
      const stat = readFileSync(`/proc/${name}/stat`, "utf8");
      if (stat.slice(stat.lastIndexOf(")") + 2)[0] === "Z") continue;
      members.push(Number(name));
    } catch {
      // ended meanwhile, or not ours
    }
  }
  return members;
}

// Where the panel was when the host died, from its log.
function phaseFromLog(log) {
  if (!log.includes("URL load successful")) return "page not loaded";
  if (!log.includes("Host PID ")) return "waiting for the first line";
  return "following the host";
}

// What a process is, for the report of one left behind.
function describe(pid) {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
    const [state, parent] = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
    const command = readFileSync(`/proc/${pid}/cmdline`, "utf8").split("\0").join(" ").trim();
    return `${pid} (${state}, parent ${parent}) ${command.slice(0, 80)}`;
  } catch {
    return `${pid} (gone)`;
  }
}

function kill(pid) {
  try {
    process.kill(pid, "SIGKILL");
  } catch {
    // already gone
  }
}

async function oneRun(run, scenario) {
  const folder = makeScratchFolder();
  const marker = `${process.pid}-${run}`;
  const logPath = path.join(folder, "logs", "run.log");
  const logText = () => {
    try {
      return readFileSync(logPath, "utf8");
    } catch {
      return "";
    }
  };
  const host = spawn(
    process.execPath,
    [HOST, PROGRAM, folder, marker, scenario.holdInput ? "--hold-input" : ""],
    {
      stdio: ["pipe", "pipe", "inherit"],
    },
  );
  const [firstLine] = await once(readline.createInterface({ input: host.stdout }), "line");
  const { helper } = JSON.parse(firstLine);
  try {
    if (scenario.killAfter !== "start") {
      await waitFor(() => logText().includes("URL load successful"), {
        timeout: 30000,
        what: "the page load",
      });
    }
    for (const command of scenario.commands) host.stdin.write(`${command}\n`);
    if (scenario.killAfter !== "start") {
      await waitFor(() => logText().includes(scenario.killAfter), {
        timeout: 30000,
        what: scenario.killAfter,
      });
    }
    if (scenario.burst) host.stdin.write("burst\n");
    await new Promise((resolve) => setTimeout(resolve, Math.random() * scenario.spreadMs));

    const phase = phaseFromLog(logText());
    const treeAtKill = treeOf(marker).length;
    host.kill("SIGKILL");
    const killed = Date.now();
    let left = treeOf(marker);
    while (left.length > 0 && Date.now() - killed < GONE_WITHIN_MS) {
      await new Promise((resolve) => setTimeout(resolve, 10));
      left = treeOf(marker);
    }
    const goneMs = left.length === 0 ? Date.now() - killed : null;
    const leftDescribed = left.map(describe);
    for (const pid of left) kill(pid);
    return { scenario: scenario.name, phase, treeAtKill, goneMs, left: leftDescribed };
  } finally {
    kill(host.pid);
    if (helper) kill(helper);
    for (const pid of treeOf(marker)) kill(pid);
  }
}

function summary(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length === 0
    ? { median: "-", worst: "-" }
    : { median: sorted[Math.floor(sorted.length / 2)], worst: sorted[sorted.length - 1] };
}

const results = [];
for (let run = 0; run < RUNS; run += 1) {
  const result = await oneRun(run, SCENARIOS[run % SCENARIOS.length]);
  results.push(result);
  if (result.goneMs === null) {
    console.log(
      `run ${run} (${result.scenario}, ${result.phase}): still there after ${GONE_WITHIN_MS} ms:\n  ${result.left.join("\n  ")}`,
    );
  }
}

const table = {};
for (const scenario of SCENARIOS) {
  const mine = results.filter((result) => result.scenario === scenario.name);
  const gone = mine.filter((result) => result.goneMs !== null).map((result) => result.goneMs);
  const { median, worst } = summary(gone);
  table[scenario.name] = {
    runs: mine.length,
    "tree gone": gone.length,
    "median ms": median,
    "worst ms": worst,
    "processes at kill (max)": Math.max(0, ...mine.map((result) => result.treeAtKill)),
  };
}
console.table(table);
const phases = {};
for (const result of results) phases[result.phase] = (phases[result.phase] ?? 0) + 1;
console.log("Where the panel was when its host was killed:", phases);
const failures = results.filter((result) => result.goneMs === null).length;
console.log(
  `${RUNS} kill runs: ${RUNS - failures} with the whole tree gone within ${GONE_WITHIN_MS} ms, ${failures} with processes left.`,
);
process.exitCode = failures === 0 ? 0 : 1;
