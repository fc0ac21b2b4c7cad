// Where the page's start goes: the renderer's main thread from the bootstrap page's first request
// to the panel painted by its scripts, task by task, from a trace of the web engine. The renderer is held at its
// start (the engine's startup pause) until tracing runs, so the whole page start is in the trace;
// the browser side has meanwhile done its own start, so the times before the scripts run are
// shorter than in a real start. Read it beside startupratio.bench.mjs, which times real starts.
// With `--build LABEL=FOLDER` given more than once, the builds are traced in turn.
//   node bench/startupbreakdown.bench.mjs [--runs N] [--build before=../before/dist --build after=dist]
//   (needs `make dist`; run in a network namespace)
import { readFileSync } from "node:fs";
import CDP from "chrome-remote-interface";
import { startPanel } from "../tests/e2e/harness/panelprocess.mjs";
import { startFakeHost } from "../tests/e2e/harness/fakehost.mjs";
import { descendantsOf } from "../tests/e2e/harness/processtree.mjs";
import { waitFor } from "../tests/e2e/harness/wait.mjs";
import { summary } from "./figures.mjs";
import { buildsFromArguments, orderOfRun, runsFromArguments } from "./builds.mjs";

const RUNS = runsFromArguments(5);
const BUILDS = buildsFromArguments();
const CATEGORIES = ["devtools.timeline", "v8", "blink", "blink.user_timing", "loading", "toplevel"];
// Where the page draws the first screen ahead, the panel's scripts have drawn theirs once it gave
// way to theirs; the trace runs to that point.
const HANDED_OVER = "first screen handed over";
const PANEL_PAINTED = `(() => {
  const paint = performance.getEntriesByName("first-contentful-paint")[0];
  const drawnAhead = document.querySelector("[data-first-screen]") !== null;
  return paint !== undefined && document.querySelector("sp-theme") !== null && !drawnAhead;
})()`;

// The renderer is forked by the engine's zygote, so its parent is not the program.
function rendererOf(pid) {
  return descendantsOf(pid).find((helper) => {
    try {
      const stat = readFileSync(`/proc/${helper}/stat`, "utf8");
      return Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]) !== pid;
    } catch {
      return false;
    }
  });
}

async function tracedStart(build) {
  const host = startFakeHost();
  const panel = await startPanel({
    firstHostLine: host.identityLine(),
    programFolder: build.folder,
    env: { QTWEBENGINE_CHROMIUM_FLAGS: "--renderer-startup-dialog" },
  });
  try {
    const options = { host: "127.0.0.1", port: panel.debugPort };
    const version = await waitFor(() => CDP.Version(options).catch(() => undefined), {
      what: "the debugging port",
    });
    const browser = await CDP({ ...options, target: version.webSocketDebuggerUrl });
    await browser.Tracing.start({
      transferMode: "ReturnAsStream",
      traceConfig: { includedCategories: CATEGORIES },
    });
    const renderer = await waitFor(() => rendererOf(panel.pid), { what: "the renderer" });
    // The held renderer goes on at this signal.
    process.kill(renderer, "SIGUSR1");
    await panel.waitForPage(PANEL_PAINTED, 30000);
    const complete = new Promise((resolve) => browser.Tracing.tracingComplete(resolve));
    await browser.Tracing.end();
    const { stream } = await complete;
    let text = "";
    for (;;) {
      const chunk = await browser.IO.read({ handle: stream });
      text += chunk.data;
      if (chunk.eof) break;
    }
    await browser.close();
    return { events: JSON.parse(text).traceEvents, renderer };
  } finally {
    await panel.stop();
    await host.kill();
  }
}

const SCRIPT_NAMES = ["spectrum-components.js", "index.js"];

// Milliseconds of the renderer's main thread per phase, from the first request of the page.
function phasesOf({ events, renderer }) {
  const main = events.filter((e) => e.pid === renderer && e.tid === renderer && e.ph === "X");
  const start = Math.min(
    ...events
      .filter((e) => e.pid === renderer && e.name === "ResourceSendRequest")
      .map((e) => e.ts),
  );
  const painted = events.find((e) => e.pid === renderer && e.name === "firstContentfulPaint");
  const handedOver = events.find((e) => e.pid === renderer && e.name === HANDED_OVER);
  const end = (handedOver ?? painted)?.ts ?? Infinity;
  // Tasks run inside another (a nested loop) are counted with it.
  const tasks = [];
  for (const task of main
    .filter((e) => e.name === "ThreadControllerImpl::RunTask" && e.ts >= start && e.ts < end)
    .sort((a, b) => a.ts - b.ts)) {
    const last = tasks[tasks.length - 1];
    if (!last || task.ts >= last.ts + last.dur) tasks.push(task);
  }
  const within = (task, name) =>
    main
      .filter((e) => e.name === name && e.ts >= task.ts && e.ts + e.dur <= task.ts + task.dur)
      .reduce((sum, e) => sum + e.dur, 0);
  const phases = {};
  const add = (phase, micros) => (phases[phase] = (phases[phase] ?? 0) + micros / 1000);
  // The same on the thread's own clock (its processor time): a start that had to wait for a
  // processor, on a busy machine, does not count the wait here.
  const addCpu = (phase, task) => add(`processor time: ${phase}`, task.tdur ?? 0);
  for (const task of tasks) {
    const script = main.find(
      (e) =>
        e.name === "EvaluateScript" &&
        e.ts >= task.ts &&
        e.ts <= task.ts + task.dur &&
        SCRIPT_NAMES.some((name) => e.args?.data?.url?.endsWith(`/${name}`)),
    );
    const layout = within(task, "Layout") + within(task, "UpdateLayoutTree");
    let phase = "other tasks";
    if (script) phase = `run ${script.args.data.url.split("/").pop()}`;
    else if (layout > task.dur / 2) phase = "style and layout";
    else if (within(task, "FunctionCall") + within(task, "v8.callFunction") > task.dur / 2)
      phase = "script after the bundles (the first render)";
    add(phase, task.dur);
    addCpu(phase, task);
    addCpu("all tasks", task);
  }
  add(
    "main thread busy, all tasks",
    tasks.reduce((sum, task) => sum + task.dur, 0),
  );
  phases["first request to the first contentful paint"] =
    ((painted?.ts ?? Infinity) - start) / 1000;
  phases["first request to the panel painted by its scripts"] = (end - start) / 1000;
  // Each a round trip to the browser process that layout waits for: a family of a font list that
  // is not installed costs one per size and weight in use.
  phases["font lookups (count)"] = events.filter(
    (e) =>
      e.pid === renderer &&
      e.name === "font_service.mojom.FontService" &&
      e.ts >= start &&
      e.ts < end,
  ).length;
  return phases;
}

const runs = new Map(BUILDS.map((build) => [build.label, []]));
for (let run = 0; run < RUNS; run += 1) {
  for (const build of orderOfRun(BUILDS, run)) {
    runs.get(build.label).push(phasesOf(await tracedStart(build)));
  }
}
const PHASES = [
  "other tasks",
  "run spectrum-components.js",
  "run index.js",
  "script after the bundles (the first render)",
  "style and layout",
];
const ORDER = [
  ...PHASES,
  "main thread busy, all tasks",
  ...PHASES.map((phase) => `processor time: ${phase}`),
  "processor time: all tasks",
];
const phases = new Set([...runs.values()].flat().flatMap((run) => Object.keys(run)));
const table = {};
for (const phase of [...ORDER.filter((name) => phases.has(name)), ...phases]) {
  table[phase] = {};
  for (const [label, traced] of runs) {
    const { median, worst } = summary(traced.map((run) => Math.round(run[phase] ?? 0)));
    table[phase][`${label} median (ms)`] = median;
    table[phase][`${label} worst (ms)`] = worst;
  }
}
console.log(`${RUNS} traced starts of each build, the renderer's main thread`);
console.table(table);
