// Memory over a long day of use, in the real window logged in as the demo user: browse cycles
// (project, collection, folder, back), asset-view cycles (open, versions shown, back), save-and-upload
// round trips (the test acting as Blender saves the opened file) and visits of the simulator's folder
// of 10,000 files (scroll to the end, back). At checkpoints it prints the process tree's PSS, with
// the browser process (which also composites) and the renderer apart, and the page's JS heap after
// a forced collection, and the pages the tree and its renderer wrote themselves (private dirty:
// other programs on the machine do not change it, as they change the tree's share of the
// libraries in PSS); at the end, each checkpoint against the figure after login and the growth
// per browse cycle over the last half of them.
//   unshare -n sh -c 'ip link set lo up && node bench/memory.bench.mjs [--scale S]'   (needs make dist)
// `--scale 0.25` runs a quarter of every cycle count (at least one of each), for a shorter soak.
import { appendFileSync, readFileSync } from "node:fs";
import { startPanelSession } from "../tests/e2e/harness/panelflows.mjs";
import { recordingSystemOpener } from "../tests/e2e/harness/systemopener.mjs";
import {
  click as clickShown,
  openRequests,
  waitForOpenRequest,
  waitForText,
} from "../tests/e2e/harness/assetview.mjs";
import { privateDirtyMegabytes, pssMegabytes } from "./figures.mjs";

const scaleArgument = process.argv.indexOf("--scale");
const SCALE = scaleArgument > 0 ? Number(process.argv[scaleArgument + 1]) : 1;
const scaled = (count) => Math.max(1, Math.round(count * SCALE));
const BROWSE_CYCLES = scaled(200);
const ASSET_CYCLES = scaled(150);
const ROUND_TRIPS = scaled(30);
const BIG_FOLDER_VISITS = 4;
// Checkpoints within a phase: every this many cycles, and at its end.
const CHECKPOINT_EVERY = { browse: scaled(25), asset: scaled(50), upload: scaled(10) };
// Targets: every checkpoint at most this much of the figure after login, and levelled off.
const MOST_OF_LOGIN = 1.3;
const MOST_MB_PER_CYCLE = 0.05;

const PROJECT_CARD = '[data-section="projects"] [data-index]';
const COLLECTION = "#collection-div";
const ROW = '[data-section="listing"] [data-row]';
const FILE_ROW = '[data-section="listing"] [data-row="file"]';
const FOLDER_ROW = '[data-section="listing"] [data-row="folder"]';
const BACK = '[data-screen="projects"] sp-action-button';
const BLEND_FILE = "hero_car.blend";
const BIG_COLLECTION = "big-library";
const BIG_FOLDER = "generated";

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The web engine's renderers: the program starts its zygote helpers itself, and they fork the
// renderers (which keep the zygote's command line).
function renderersOf(pid, helpers) {
  return helpers.filter((helper) => {
    try {
      const stat = readFileSync(`/proc/${helper}/stat`, "utf8");
      return Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]) !== pid;
    } catch {
      return false;
    }
  });
}

const session = await startPanelSession({ panel: { env: recordingSystemOpener().env } });
const { panel, control } = session;

async function home() {
  for (let step = 0; step < 100; step += 1) {
    const screen = await panel.evaluate(
      `document.querySelector("sp-picker") ? "list" : document.querySelector(${JSON.stringify(BACK)}) ? "back" : "wait"`,
    );
    if (screen === "list") return;
    if (screen === "back") await session.click(BACK);
    await sleep(50);
  }
  throw new Error("the project list did not come back");
}

async function pick(selector, text) {
  await session.waitForElement(selector, { text });
  await session.click(selector, { text });
}

async function enterCollection(collection) {
  await pick(PROJECT_CARD, "Aurora Racing");
  await pick(COLLECTION, collection);
}

const checkpoints = [];
async function checkpoint(name) {
  const { HeapProfiler, Runtime } = await panel.page();
  await HeapProfiler.collectGarbage();
  const { usedSize } = await Runtime.getHeapUsage();
  const helpers = panel.descendants();
  const renderers = renderersOf(panel.pid, helpers);
  const figures = {
    checkpoint: name,
    treeMb: pssMegabytes([panel.pid, ...helpers]),
    browserMb: pssMegabytes([panel.pid]),
    rendererMb: pssMegabytes(renderers),
    heapMb: Math.round((usedSize / 1048576) * 10) / 10,
    treeWrittenMb: privateDirtyMegabytes([panel.pid, ...helpers]),
    rendererWrittenMb: privateDirtyMegabytes(renderers),
  };
  checkpoints.push(figures);
  console.log(JSON.stringify(figures));
}

function atCheckpoint(phase, cycle, total) {
  return cycle === total || cycle % CHECKPOINT_EVERY[phase] === 0;
}

try {
  control.addLargeCollection({
    projectId: "aurora",
    collectionName: BIG_COLLECTION,
    folder: BIG_FOLDER,
  });
  await session.logIn();
  await session.waitForElement(PROJECT_CARD, { text: "Aurora Racing" });
  await sleep(2000);
  await checkpoint("after login");

  for (let cycle = 1; cycle <= BROWSE_CYCLES; cycle += 1) {
    await enterCollection("vehicles");
    await pick(FOLDER_ROW, "renders");
    await session.waitForElement(FILE_ROW, { text: "final.bmp" });
    await home();
    if (atCheckpoint("browse", cycle, BROWSE_CYCLES)) await checkpoint(`browse ${cycle}`);
  }

  await enterCollection("vehicles");
  for (let cycle = 1; cycle <= ASSET_CYCLES; cycle += 1) {
    await pick(FILE_ROW, BLEND_FILE);
    await session.waitForElement("[data-version-row]");
    await session.click("#back-button");
    await session.waitForScreen("projects");
    if (atCheckpoint("asset", cycle, ASSET_CYCLES)) await checkpoint(`asset view ${cycle}`);
  }

  for (let trip = 1; trip <= ROUND_TRIPS; trip += 1) {
    const requestsBefore = openRequests(panel).length;
    await pick(FILE_ROW, BLEND_FILE);
    const localPath = await waitForOpenRequest(panel, requestsBefore + 1);
    panel.sendLine(`f${localPath}\n`);
    await session.waitForElement("[data-version-row]");
    appendFileSync(localPath, Buffer.from(`a change saved in Blender, trip ${trip}\n`));
    panel.sendLine(`s${localPath}\n`);
    await waitForText(panel, "Upload your changes", 60000);
    await clickShown(panel, { text: "Upload" });
    await waitForText(panel, "Changes uploaded successfully.", 60000);
    await session.click("#back-button");
    await session.waitForScreen("projects");
    if (atCheckpoint("upload", trip, ROUND_TRIPS)) await checkpoint(`upload ${trip}`);
  }
  await home();

  for (let visit = 1; visit <= BIG_FOLDER_VISITS; visit += 1) {
    await enterCollection(BIG_COLLECTION);
    await pick(FOLDER_ROW, BIG_FOLDER);
    await session.waitForElement(FILE_ROW);
    // The first rows are shown while the listing arrives: the scroll starts once it is whole.
    await panel.waitForPage(`!document.querySelector('[data-section="listing"] [role="status"]')`);
    await panel.evaluate(`new Promise((resolve) => {
      let node = document.querySelector(${JSON.stringify(ROW)});
      while (node && !/(auto|scroll)/.test(getComputedStyle(node).overflowY)) node = node.parentElement;
      const step = () => {
        if (node.scrollTop + node.clientHeight >= node.scrollHeight - 1) return resolve();
        node.scrollTop += node.clientHeight;
        requestAnimationFrame(step);
      };
      requestAnimationFrame(step);
    })`);
    await sleep(1000);
    await home();
    await checkpoint(`10,000-file folder ${visit}`);
  }
} finally {
  await session.stop();
}

const login = checkpoints[0];
console.table(
  checkpoints.map((figures) => ({
    ...figures,
    "of login": Math.round((figures.treeMb / login.treeMb) * 100) / 100,
  })),
);
const browse = checkpoints.filter((figures) => figures.checkpoint.startsWith("browse"));
const halfway = browse.find(
  (figures) => Number(figures.checkpoint.split(" ")[1]) >= BROWSE_CYCLES / 2,
);
const last = browse[browse.length - 1];
const cyclesSinceHalfway = BROWSE_CYCLES - Number(halfway.checkpoint.split(" ")[1]);
// Against the figure after login and per browse cycle over the last half, for PSS and for the
// pages the tree wrote.
for (const [what, key] of [
  ["PSS", "treeMb"],
  ["written memory", "treeWrittenMb"],
]) {
  const perCycle = cyclesSinceHalfway > 0 ? (last[key] - halfway[key]) / cyclesSinceHalfway : 0;
  const worst = Math.max(...checkpoints.map((figures) => figures[key] / login[key]));
  console.log(
    `${what}: worst checkpoint ${worst.toFixed(2)}x the figure after login (target at most ` +
      `${MOST_OF_LOGIN}x); ${perCycle.toFixed(3)} MB per browse cycle over cycles ` +
      `${halfway.checkpoint.split(" ")[1]} to ${BROWSE_CYCLES} (target under ${MOST_MB_PER_CYCLE})`,
  );
}
