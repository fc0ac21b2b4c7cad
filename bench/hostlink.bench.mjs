// Host link benchmark on the real program: how long a host line takes to reach a page listener, and
// how long after the host dies the program's whole process tree is gone: when the host's end of
// our input closes with it, when a helper of the host keeps it open (so only the watch on the
// host's process can tell), and when the host dies in the middle of a burst of lines. Prints median
// and worst against the targets.
//   node bench/hostlink.bench.mjs [--runs N]      (needs `make dist`; runs offscreen)
import { PANEL_SHOWN, startPanel } from "../tests/e2e/harness/panelprocess.mjs";
import { startFakeHost } from "../tests/e2e/harness/fakehost.mjs";
import { isAlive } from "../tests/e2e/harness/processtree.mjs";
import { waitFor } from "../tests/e2e/harness/wait.mjs";
import { summary } from "./figures.mjs";

const runsArgument = process.argv.indexOf("--runs");
const RUNS = runsArgument > 0 ? Number(process.argv[runsArgument + 1]) : 5;
const LINES_PER_RUN = 20;
const BURST_LINES = 500;
const TARGETS = { latencyMedianMs: 15, treeGoneWorstMs: 50 };

async function startWithHost() {
  const host = startFakeHost();
  const panel = await startPanel({ firstHostLine: host.identityLine() });
  await panel.waitForPage(PANEL_SHOWN);
  return { host, panel };
}

// Host line written to the page listener having run, on the same machine clock.
async function lineLatencies(panel) {
  await panel.evaluate(`
    window.pathArrivals = [];
    PSWebViewBridge.activeDocumentPathChanged.connect(() => window.pathArrivals.push(Date.now()));
  `);
  const latencies = [];
  for (let i = 0; i < LINES_PER_RUN; i += 1) {
    const sent = Date.now();
    panel.sendLine(`f/bench/scene-${i}.blend\n`);
    const arrived = await panel.waitForPage(
      `window.pathArrivals.length > ${i} && window.pathArrivals[${i}]`,
    );
    latencies.push(arrived - sent);
  }
  return latencies;
}

// Host killed to every process of the program's tree gone.
async function treeGoneAfterHostDeath(panel, host, { pipe }) {
  const tree = [panel.pid, ...panel.descendants()];
  if (pipe === "burst") {
    for (let i = 0; i < BURST_LINES; i += 1) panel.sendLine(`f/bench/burst-${i}.blend\n`);
  }
  const killed = Date.now();
  await host.kill();
  if (pipe === "closes") panel.closeStdin(); // a dying host's end of the pipe closes with it
  await waitFor(() => tree.every((pid) => !isAlive(pid)), { interval: 1, timeout: 5000 });
  return Date.now() - killed;
}

const PATHS = {
  "host death to tree gone, pipe closes (ms)": { pipe: "closes" },
  "host death to tree gone, pipe held open (ms)": { pipe: "held" },
  "host death to tree gone, during a burst of lines (ms)": { pipe: "burst" },
};

const latencies = [];
const gone = Object.fromEntries(Object.keys(PATHS).map((name) => [name, []]));
for (let run = 0; run < RUNS; run += 1) {
  for (const [name, path] of Object.entries(PATHS)) {
    const { host, panel } = await startWithHost();
    if (path.pipe === "closes") latencies.push(...(await lineLatencies(panel)));
    gone[name].push(await treeGoneAfterHostDeath(panel, host, path));
    await panel.stop();
  }
}

const report = { "host line to page listener (ms)": summary(latencies) };
for (const [name, values] of Object.entries(gone)) report[name] = summary(values);
console.table(report);
const latencyMet = report["host line to page listener (ms)"].median <= TARGETS.latencyMedianMs;
const goneMet = Object.keys(PATHS).every((name) => report[name].worst <= TARGETS.treeGoneWorstMs);
console.log(
  `targets: line latency median <= ${TARGETS.latencyMedianMs} ms (${latencyMet ? "met" : "missed"}); ` +
    `tree gone <= ${TARGETS.treeGoneWorstMs} ms after the host's death on every path, worst case ` +
    `(${goneMet ? "met" : "missed"})`,
);
