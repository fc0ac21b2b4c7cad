// Start-up of the real program against a bare Qt WebEngine program of ours (bench/bareview/: an
// empty page from its resources, the same engine switch and settings, nothing else), in
// alternating runs on the same machine: process start to first paint, process start to the panel
// painted (and, where the page draws the first screen ahead, when the panel's scripts drew theirs),
// and the memory of each whole process tree (PSS, which does not count shared pages twice)
// a second and ten seconds after it has painted. Prints medians, worst cases and the ratios of the
// medians. With `--build LABEL=FOLDER` given more than once, each run starts every build (see
// builds.mjs).
// The page is online, as on a desktop (a link of its own inside the namespace).
//   node bench/startupratio.bench.mjs [--runs N] [--build before=../before/dist --build after=dist]
//   (needs `make dist`; run in a network namespace)
import { spawn } from "node:child_process";
import path from "node:path";
import CDP from "chrome-remote-interface";
import { freePort, startPanel } from "../tests/e2e/harness/panelprocess.mjs";
import { startFakeHost } from "../tests/e2e/harness/fakehost.mjs";
import { repoRoot } from "../tests/e2e/harness/paths.mjs";
import { descendantsOf, killTree } from "../tests/e2e/harness/processtree.mjs";
import { waitFor } from "../tests/e2e/harness/wait.mjs";
import { ensureNetworkLink } from "../tests/e2e/harness/networklink.mjs";
import { summary, pssMegabytes } from "./figures.mjs";
import { buildsFromArguments, orderOfRun, runsFromArguments } from "./builds.mjs";

const RUNS = runsFromArguments(9);
const BUILDS = buildsFromArguments();
const BARE_PROGRAM = path.join(
  repoRoot,
  "build",
  "native",
  "bench",
  "bareview",
  "bare-webengine-view",
);
// Memory is read twice. A second after the paint, the engine's compositor may still keep the tiles
// of the frame before the last repaint, for reuse, which it lets go after about five seconds: any
// repaint (a hover) adds a frame's worth for that long. Ten seconds after, that has gone.
const MEMORY_AFTER_MS = [1000, 10000];

const FIRST_PAINT = `(() => {
  const paint = performance.getEntriesByName("first-paint")[0];
  return paint ? performance.timeOrigin + paint.startTime : 0;
})()`;
const PANEL_PAINTED = `(() => {
  const paint = performance.getEntriesByName("first-contentful-paint")[0];
  return paint && document.querySelector("sp-theme") ? performance.timeOrigin + paint.startTime : 0;
})()`;
// When the panel's scripts have drawn the first screen themselves: where the page drew it ahead,
// when that screen gave way to theirs; otherwise when the panel was painted.
const PANEL_SCRIPTS_DREW = `(() => {
  const handedOver = performance.getEntriesByName("first screen handed over")[0];
  if (handedOver) return performance.timeOrigin + handedOver.startTime;
  return document.querySelector("[data-first-screen]") ? 0 : ${PANEL_PAINTED};
})()`;

async function evaluateOn(port, urlPart, expression) {
  const options = { host: "127.0.0.1", port };
  const target = await waitFor(
    async () => {
      try {
        return (await CDP.List(options)).find((t) => t.type === "page" && t.url.includes(urlPart));
      } catch {
        return undefined;
      }
    },
    { timeout: 30000, what: `the page ${urlPart}` },
  );
  const client = await CDP({ ...options, target });
  try {
    return await waitFor(
      async () => (await client.Runtime.evaluate({ expression, returnByValue: true })).result.value,
      { timeout: 30000, what: expression },
    );
  } finally {
    await client.close();
  }
}

// The tree's PSS at each of MEMORY_AFTER_MS after the paint, in tenths of a megabyte.
async function memoryAfterPaint(pid) {
  const started = Date.now();
  const readings = [];
  for (const after of MEMORY_AFTER_MS) {
    await new Promise((resolve) => setTimeout(resolve, after - (Date.now() - started)));
    readings.push(pssMegabytes([pid, ...descendantsOf(pid)], { decimals: 1 }));
  }
  return readings;
}

async function measurePanel(build) {
  const host = startFakeHost();
  const started = Date.now();
  const panel = await startPanel({
    firstHostLine: host.identityLine(),
    programFolder: build.folder,
  });
  try {
    const firstPaint = await panel.waitForPage(FIRST_PAINT, 30000);
    const panelPainted = await panel.waitForPage(PANEL_PAINTED, 30000);
    const scriptsDrew = await panel.waitForPage(PANEL_SCRIPTS_DREW, 30000);
    return {
      firstPaintMs: Math.round(firstPaint - started),
      panelPaintedMs: Math.round(panelPainted - started),
      scriptsDrewMs: Math.round(scriptsDrew - started),
      memoryReadingsMb: await memoryAfterPaint(panel.pid),
    };
  } finally {
    await panel.stop();
    await host.kill();
  }
}

async function measureBare() {
  const port = await freePort();
  const started = Date.now();
  const bare = spawn(BARE_PROGRAM, [], {
    stdio: "ignore",
    env: {
      ...process.env,
      QTWEBENGINE_DISABLE_SANDBOX: "1",
      QT_QPA_PLATFORM: "offscreen",
      QT_QUICK_BACKEND: "software",
      QTWEBENGINE_REMOTE_DEBUGGING: `127.0.0.1:${port}`,
    },
  });
  try {
    const firstPaint = await evaluateOn(port, "empty.html", FIRST_PAINT);
    return {
      firstPaintMs: Math.round(firstPaint - started),
      memoryReadingsMb: await memoryAfterPaint(bare.pid),
    };
  } finally {
    killTree(bare.pid);
  }
}

ensureNetworkLink();
const panelRuns = new Map(BUILDS.map((build) => [build.label, []]));
const bareRuns = [];
for (let run = 0; run < RUNS; run += 1) {
  // The bare program between the builds, its place turning with them.
  const order = orderOfRun([...BUILDS, null], run);
  for (const build of order) {
    if (build === null) bareRuns.push(await measureBare());
    else panelRuns.get(build.label).push(await measurePanel(build));
  }
}

const bareFirstPaint = summary(bareRuns.map((r) => r.firstPaintMs));
const memorySummaries = (runs) =>
  MEMORY_AFTER_MS.map((_, reading) => summary(runs.map((r) => r.memoryReadingsMb[reading])));
const bareMemory = memorySummaries(bareRuns);
const secondsAfter = (reading) => MEMORY_AFTER_MS[reading] / 1000;
const ratio = (a, b) => (a / b).toFixed(2);
console.log(`${RUNS} runs of each program, in turn`);
const table = {
  "bare program: first paint (ms)": { median: bareFirstPaint.median, worst: bareFirstPaint.worst },
};
bareMemory.forEach(({ median, worst }, reading) => {
  table[`bare program: tree PSS ${secondsAfter(reading)} s after (MB)`] = { median, worst };
});
for (const [label, runs] of panelRuns) {
  const firstPaint = summary(runs.map((r) => r.firstPaintMs));
  const painted = summary(runs.map((r) => r.panelPaintedMs));
  const scriptsDrew = summary(runs.map((r) => r.scriptsDrewMs));
  const memory = memorySummaries(runs);
  table[`${label}: first paint (ms)`] = {
    median: firstPaint.median,
    worst: firstPaint.worst,
    "ratio of medians to bare": ratio(firstPaint.median, bareFirstPaint.median),
  };
  table[`${label}: panel painted (ms)`] = {
    median: painted.median,
    worst: painted.worst,
    "ratio of medians to bare": ratio(painted.median, bareFirstPaint.median),
  };
  table[`${label}: panel's scripts drew it (ms)`] = {
    median: scriptsDrew.median,
    worst: scriptsDrew.worst,
    "ratio of medians to bare": ratio(scriptsDrew.median, bareFirstPaint.median),
  };
  memory.forEach(({ median, worst }, reading) => {
    table[`${label}: tree PSS ${secondsAfter(reading)} s after (MB)`] = {
      median,
      worst,
      "ratio of medians to bare": ratio(median, bareMemory[reading].median),
    };
  });
}
console.table(table);
