// Where two builds' memory differs once the first screen is up: the PSS of each process of the
// tree, by mapping (a library, the program, the heap, anonymous memory, the shared memory that
// frames are drawn in), some seconds after the panel's scripts drew their first screen. Runs the
// builds in turn and prints, for the mappings that differ most between the first two builds, the
// median of each build in kB and the difference. A total alone says how much; this says what.
//   node bench/memorysplit.bench.mjs [--runs N] [--after-ms MS] --build before=../before/dist --build after=dist
//   (needs `make dist`; run in a network namespace)
import { readFileSync } from "node:fs";
import { startPanel } from "../tests/e2e/harness/panelprocess.mjs";
import { startFakeHost } from "../tests/e2e/harness/fakehost.mjs";
import { descendantsOf } from "../tests/e2e/harness/processtree.mjs";
import { ensureNetworkLink } from "../tests/e2e/harness/networklink.mjs";
import { summary } from "./figures.mjs";
import { buildsFromArguments, orderOfRun, runsFromArguments } from "./builds.mjs";

const RUNS = runsFromArguments(3);
const BUILDS = buildsFromArguments();
const afterArgument = process.argv.indexOf("--after-ms");
// Ten seconds by default: by then the engine has let go of the frame tiles it keeps for reuse.
const AFTER_MS = afterArgument > 0 ? Number(process.argv[afterArgument + 1]) : 10000;
const SHOWN_ROWS = 30;

const SCRIPTS_DREW = `performance.getEntriesByName("first screen handed over").length > 0 ||
  (document.querySelector("sp-theme") !== null && !document.querySelector("[data-first-screen]"))`;

// The program itself, or the kind of helper: the renderer keeps its zygote's command line.
function processKind(pid, programPid) {
  if (pid === programPid) return "program";
  const kind = /--type=([\w-]+)/.exec(readFileSync(`/proc/${pid}/cmdline`, "utf8"));
  return kind ? kind[1] : "helper";
}

// A mapping's name as it is the same in every run and build: the program by its file name only,
// shared memory segments together.
function mappingName(name, programPath) {
  if (name === "") return "[anonymous]";
  if (name === programPath) return "the program";
  if (name.startsWith("/dev/shm/")) return "/dev/shm (frames)";
  if (name.startsWith("/memfd:")) return "memfd";
  return name;
}

// kB of PSS per "kind mapping" over the whole tree.
function pssByMapping(programPid) {
  const totals = {};
  const programPath = readFileSync(`/proc/${programPid}/cmdline`, "utf8").split("\0")[0];
  for (const pid of [programPid, ...descendantsOf(programPid)]) {
    let smaps;
    let kind;
    try {
      kind = processKind(pid, programPid);
      smaps = readFileSync(`/proc/${pid}/smaps`, "utf8");
    } catch {
      continue; // ended meanwhile
    }
    let mapping = null;
    for (const line of smaps.split("\n")) {
      const header = /^[0-9a-f]+-[0-9a-f]+ \S+ \S+ \S+ \S+\s*(.*)$/.exec(line);
      if (header) {
        mapping = `${kind} ${mappingName(header[1], programPath)}`;
        continue;
      }
      const pss = /^Pss:\s+(\d+) kB/.exec(line);
      if (pss) totals[mapping] = (totals[mapping] ?? 0) + Number(pss[1]);
    }
  }
  return totals;
}

async function measure(build) {
  const host = startFakeHost();
  const panel = await startPanel({
    firstHostLine: host.identityLine(),
    programFolder: build.folder,
  });
  try {
    await panel.waitForPage(SCRIPTS_DREW, 30000);
    await new Promise((resolve) => setTimeout(resolve, AFTER_MS));
    return pssByMapping(panel.pid);
  } finally {
    await panel.stop();
    await host.kill();
  }
}

ensureNetworkLink();
const runsOf = new Map(BUILDS.map((build) => [build.label, []]));
for (let run = 0; run < RUNS; run += 1) {
  for (const build of orderOfRun(BUILDS, run)) runsOf.get(build.label).push(await measure(build));
}

const labels = [...runsOf.keys()];
const medianOf = (label, mapping) =>
  summary(runsOf.get(label).map((totals) => totals[mapping] ?? 0)).median;
const mappings = new Set(
  [...runsOf.values()].flatMap((runs) => runs.flatMap((totals) => Object.keys(totals))),
);
const rows = [...mappings].map((mapping) => {
  const row = { mapping };
  for (const label of labels) row[label] = medianOf(label, mapping);
  if (labels.length > 1) row.difference = row[labels[1]] - row[labels[0]];
  return row;
});
rows.sort(
  (a, b) => Math.abs(b.difference ?? b[labels[0]]) - Math.abs(a.difference ?? a[labels[0]]),
);
const totalRow = { mapping: "whole tree, median of the run totals" };
for (const label of labels) {
  totalRow[label] = summary(
    runsOf.get(label).map((totals) => Object.values(totals).reduce((sum, kb) => sum + kb, 0)),
  ).median;
}
console.log(`${RUNS} runs of each build, PSS in kB ${AFTER_MS / 1000} s after the scripts drew`);
console.table([totalRow, ...rows.slice(0, SHOWN_ROWS)]);
