// Start-up benchmark on the real program: from process start to the panel's first contentful paint
// (the page's own paint timing, on the same machine clock), and the memory of the whole process
// tree (PSS, which does not count shared pages twice) once the panel shows. Prints median and worst.
//   node bench/startup.bench.mjs [--runs N]      (needs `make dist`)
import { startPanel } from "../tests/e2e/harness/panelprocess.mjs";
import { startFakeHost } from "../tests/e2e/harness/fakehost.mjs";
import { summary, pssMegabytes } from "./figures.mjs";

const runsArgument = process.argv.indexOf("--runs");
const RUNS = runsArgument > 0 ? Number(process.argv[runsArgument + 1]) : 7;

const startMs = [];
const memoryMb = [];
for (let run = 0; run < RUNS; run += 1) {
  const host = startFakeHost();
  const started = Date.now();
  const panel = await startPanel({ firstHostLine: host.identityLine() });
  try {
    const paintedAt = await panel.waitForPage(`(() => {
      const paint = performance.getEntriesByName("first-contentful-paint")[0];
      return paint && document.querySelector("sp-theme") ? performance.timeOrigin + paint.startTime : 0;
    })()`);
    startMs.push(Math.round(paintedAt - started));
    memoryMb.push(pssMegabytes([panel.pid, ...panel.descendants()]));
  } finally {
    await panel.stop();
    await host.kill();
  }
}

console.table({
  "process start to panel painted (ms)": summary(startMs),
  "process tree PSS with the panel shown (MB)": summary(memoryMb),
});
