// Keyboard benchmark on the real program: moving through the simulator's folder of 10,000 files
// with real key presses (Down, then Page Down), in the real window. Prints, per run and as median
// and worst, the time from each key press reaching the page to the frame that shows the moved ring
// painted (the first task after that animation frame): median, 95th percentile and worst.
//   unshare -n sh -c 'ip link set lo up && node bench/keyboard.bench.mjs [--runs N]'   (needs make dist)
import { startPanelSession } from "../tests/e2e/harness/panelflows.mjs";
import { focused, pressKeys, waitForFocus } from "../tests/e2e/harness/accessibility.mjs";
import { summary } from "./figures.mjs";

const runsArgument = process.argv.indexOf("--runs");
const RUNS = runsArgument > 0 ? Number(process.argv[runsArgument + 1]) : 3;
const PRESSES = 150;

// Page script: for each key press on the listing, the time until the next frame has been painted.
const WATCH_KEYS = `(() => {
  window.keyLatencies = [];
  document.addEventListener("keydown", (event) => {
    const pressed = event.timeStamp;
    requestAnimationFrame(() => setTimeout(() => window.keyLatencies.push(performance.now() - pressed)));
  }, true);
})()`;

const figures = (times) => {
  const sorted = [...times].sort((a, b) => a - b);
  const round = (ms) => Math.round(ms * 10) / 10;
  return {
    median: round(sorted[Math.floor(sorted.length / 2)]),
    p95: round(sorted[Math.floor(sorted.length * 0.95)]),
    worst: round(sorted[sorted.length - 1]),
  };
};

async function oneRun() {
  const session = await startPanelSession({ size: { width: 1200, height: 800 } });
  const { panel } = session;
  try {
    session.control.addLargeCollection({
      projectId: "aurora",
      collectionName: "big-library",
      folder: "generated",
    });
    await session.logIn();
    await session.clickWhenShown('[data-section="projects"] [data-index]', {
      text: "Aurora Racing",
    });
    await session.clickWhenShown("#collection-div", { text: "big-library" });
    await session.clickWhenShown('[data-section="listing"] [data-row]', { text: "generated" });
    await panel.waitForPage(
      `document.body.innerText.includes("asset_00001") && !document.querySelector('[data-section="listing"] [role="status"]')`,
    );
    // The keys go to the listing, as after Tab.
    await panel.evaluate(
      `document.querySelector('[data-section="listing"] [role="listbox"]').focus()`,
    );
    await waitForFocus(panel, (focus) => focus.role === "listbox", "the listing");
    await panel.evaluate(WATCH_KEYS);

    const result = {};
    for (const [key, count] of [
      ["Down", PRESSES],
      ["Next", PRESSES / 3],
    ]) {
      await panel.evaluate(`window.keyLatencies = []`);
      for (let press = 0; press < count; press += 10) {
        await pressKeys(session, ...Array(10).fill(key));
      }
      await panel.waitForPage(`window.keyLatencies.length >= ${count}`);
      result[key] = figures(await panel.evaluate(`window.keyLatencies`));
    }
    result.lastRow = (await focused(panel)).row;
    return result;
  } finally {
    await session.stop();
  }
}

const runs = [];
for (let run = 0; run < RUNS; run += 1) {
  const result = await oneRun();
  runs.push(result);
  console.log(`run ${run + 1}:`, JSON.stringify(result));
}
for (const key of ["Down", "Next"]) {
  for (const figure of ["median", "p95", "worst"]) {
    const { median, worst } = summary(runs.map((run) => run[key][figure]));
    console.log(
      `${key} key to painted frame, ${figure}: median of runs ${median} ms, worst ${worst} ms`,
    );
  }
}
