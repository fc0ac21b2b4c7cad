// Host link benchmark on the real program: how long a host line takes to reach a page listener, and
// how long after the host dies the program's whole process tree is gone, once when the host's pipe
// closes with it and once when only the watchdog's tick can notice. Prints median and worst.
//   node bench/hostlink.bench.mjs [--runs N]      (needs `make dist` and Xvfb)
import { startXvfb } from "../tests/e2e/harness/xvfb.mjs";
import { startPanel } from "../tests/e2e/harness/panelprocess.mjs";
import { startFakeHost } from "../tests/e2e/harness/fakehost.mjs";
import { isAlive } from "../tests/e2e/harness/processtree.mjs";
import { waitFor } from "../tests/e2e/harness/wait.mjs";

const runsArgument = process.argv.indexOf("--runs");
const RUNS = runsArgument > 0 ? Number(process.argv[runsArgument + 1]) : 5;
const LINES_PER_RUN = 20;
const TARGETS = { latencyMedianMs: 15, goneAfterPipeMs: 300, goneAfterTickMs: 1100 };

function summary(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return { median: sorted[Math.floor(sorted.length / 2)], worst: sorted[sorted.length - 1] };
}

async function startWithHost(display) {
  const host = startFakeHost();
  const panel = await startPanel({ display, firstHostLine: host.identityLine() });
  await panel.waitForPage("document.querySelector('sp-theme') !== null");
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
async function treeGoneAfter(panel, host, { closePipe }) {
  const tree = [panel.pid, ...panel.descendants()];
  const killed = Date.now();
  await host.kill();
  if (closePipe) panel.closeStdin(); // a dying host's end of the pipe closes with it
  await waitFor(() => tree.every((pid) => !isAlive(pid)), { interval: 2, timeout: 5000 });
  return Date.now() - killed;
}

const xvfb = await startXvfb();
const latencies = [];
const goneAfterPipe = [];
const goneAfterTick = [];
try {
  for (let run = 0; run < RUNS; run += 1) {
    for (const [closePipe, results] of [
      [true, goneAfterPipe],
      [false, goneAfterTick],
    ]) {
      const { host, panel } = await startWithHost(xvfb.display);
      if (closePipe) latencies.push(...(await lineLatencies(panel)));
      results.push(await treeGoneAfter(panel, host, { closePipe }));
      await panel.stop();
    }
  }
} finally {
  await xvfb.stop();
}

const report = {
  "host line to page listener (ms)": summary(latencies),
  "host death to tree gone, pipe closed (ms)": summary(goneAfterPipe),
  "host death to tree gone, tick only (ms)": summary(goneAfterTick),
};
console.table(report);
console.log(
  `targets: latency median <= ${TARGETS.latencyMedianMs} ms; tree gone <= ${TARGETS.goneAfterPipeMs} ms ` +
    `after the pipe closes, <= ${TARGETS.goneAfterTickMs} ms when only the tick notices`,
);
