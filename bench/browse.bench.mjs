// Browsing benchmark on the real program: the simulator's folder of 10,000 files and list of 5,000
// projects, shown in the real window. Prints, per run and as median and worst:
//   - time from the folder listing's answer (its last byte, in the page's own resource timing) to
//     the first rows painted (below 0 when they are painted while the answer arrives), from the
//     listing's request to the first rows, and from the answer to the whole listing painted; and
//     from the answer to the first rows on the screen (the engine's element timing);
//   - thumbnail requests made before any scroll, beside the number of rows in view;
//   - the worst frame (time between two animation frames) while scrolling to the end, one window
//     height per frame, with the 95th percentile and the frames over two display refreshes,
//     beside the same figures for as many frames of an idle page (what the machine's load alone
//     costs) and of a plain block scrolled the same way (what the engine itself gives);
//   - the memory (PSS) of the whole process tree after scrolling back to the top;
//   - time from the answer of All Projects (5,000 projects) to the first cards painted.
//   unshare -n sh -c 'ip link set lo up && node bench/browse.bench.mjs [--runs N]'   (needs make dist)
import { startPanelSession } from "../tests/e2e/harness/panelflows.mjs";
import { summary, pssMegabytes } from "./figures.mjs";

const runsArgument = process.argv.indexOf("--runs");
const RUNS = runsArgument > 0 ? Number(process.argv[runsArgument + 1]) : 3;
const SIZE = { width: 1200, height: 800 };
const FOLDER = "generated";

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Page script: notes when the first element matching `selector` has been painted (the first task
// after the animation frame that draws it).
const watchFirstPaint = (selector, key) => `(() => {
  performance.setResourceTimingBufferSize(100000);
  window.benchTimes = window.benchTimes || {};
  delete window.benchTimes[${JSON.stringify(key)}];
  const note = () => requestAnimationFrame(() => setTimeout(() => {
    window.benchTimes[${JSON.stringify(key)}] = performance.now();
  }));
  const observer = new MutationObserver(() => {
    if (!document.querySelector(${JSON.stringify(selector)})) return;
    observer.disconnect();
    note();
  });
  observer.observe(document.body, { childList: true, subtree: true });
})()`;

// Page script: notes when the first file row is on the screen, by the engine's element timing: the
// presentation of the frame that paints it, which on a busy machine may come well after the first
// task that follows that frame's painting.
const WATCH_FIRST_ROW_SHOWN = `(() => {
  new PerformanceObserver((list) => {
    // Each marked part of the row reports; the earliest is when the row first shows.
    for (const entry of list.getEntries()) {
      const shown = window.benchTimes.rowsShown;
      if (entry.identifier === "first-row" && !(shown <= entry.renderTime))
        window.benchTimes.rowsShown = entry.renderTime;
    }
  }).observe({ type: "element" });
  const observer = new MutationObserver(() => {
    const row = document.querySelector('[data-section="listing"] [data-row="file"]');
    if (!row) return;
    observer.disconnect();
    for (const node of [row, ...row.querySelectorAll("*")]) node.setAttribute("elementtiming", "first-row");
  });
  observer.observe(document.body, { childList: true, subtree: true });
})()`;

// Page script: notes when a new height of the project list (a new list drawn) has been painted.
// Every change of the list's height, painted: the list may first be emptied while the new answer
// is on its way, so the cards are the first change after the answer.
const watchProjectListChange = `(() => {
  const list = document.querySelector('[data-section="projects"] > div');
  let last = list.style.height;
  window.benchTimes.cardChanges = [];
  // Only the answers asked for from now on: the list shown before came from one like them.
  performance.clearResourceTimings();
  new MutationObserver(() => {
    if (list.style.height === last) return;
    last = list.style.height;
    requestAnimationFrame(() => setTimeout(() => window.benchTimes.cardChanges.push(performance.now())));
  }).observe(list, { attributes: true });
})()`;
const cardsAfter = (answerEnd) =>
  `window.benchTimes.cardChanges.find((painted) => painted > ${answerEnd})`;

// Page script: notes when each new height of the folder listing (more entries shown) has been
// painted; the last one is the whole listing.
const WATCH_LISTING_HEIGHT = `(() => {
  window.benchTimes.listingHeights = [];
  let last = null;
  window.benchTimes.listingHeightWatch = new MutationObserver(() => {
    const list = document.querySelector('[data-section="listing"] > div');
    if (!list || list.style.height === last) return;
    last = list.style.height;
    const change = { height: last };
    window.benchTimes.listingHeights.push(change);
    requestAnimationFrame(() => setTimeout(() => (change.painted = performance.now())));
  });
  window.benchTimes.listingHeightWatch.observe(document.body, { childList: true, subtree: true, attributes: true, attributeFilter: ["style"] });
})()`;
// Read once the listing is whole; the watch ends, so that it adds nothing to the scroll's frames.
const WHOLE_LISTING_PAINTED = `(() => {
  window.benchTimes.listingHeightWatch.disconnect();
  return window.benchTimes.listingHeights.slice(-1)[0].painted;
})()`;

// The newest answer, in resource timing, whose address holds `part`.
const answerTiming = (part, member) => `(() => {
  const entries = performance.getEntriesByType("resource").filter((e) => e.name.includes(${JSON.stringify(part)}));
  return entries.length ? entries[entries.length - 1].${member} : null;
})()`;
const answerEnd = (part) => answerTiming(part, "responseEnd");

const SCROLLER = `(() => {
  let node = document.querySelector('[data-section="listing"]');
  while (node && !/(auto|scroll)/.test(getComputedStyle(node).overflowY)) node = node.parentElement;
  return node;
})()`;

const ROWS_IN_VIEW = `[...document.querySelectorAll('[data-section="listing"] [data-row]')].filter((row) => {
  const box = row.getBoundingClientRect();
  return box.bottom > 0 && box.top < window.innerHeight;
}).length`;

// Frame times (between animation frames) while scrolling one window height per frame to the end,
// or, with `idle`, for as many frames with no scrolling at all: what this machine gives anyway.
const frameTimes = (idle, frameCount = 0) => `new Promise((resolve) => {
  const scroller = ${SCROLLER};
  const times = [];
  let last = 0;
  const frame = (now) => {
    if (last > 0) times.push(now - last);
    last = now;
    const done = ${idle}
      ? times.length >= ${frameCount}
      : scroller.scrollTop + scroller.clientHeight >= scroller.scrollHeight - 1;
    if (done) {
      resolve(frameFigures(times));
      return;
    }
    if (!${idle}) scroller.scrollTop += scroller.clientHeight;
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
})`;

// Page script: worst, 95th percentile and median of frame times, and the frames that took more
// than two display refreshes.
const FRAME_FIGURES = `window.frameFigures = (times) => {
  const sorted = [...times].sort((a, b) => a - b);
  const round = (ms) => Math.round(ms * 10) / 10;
  return {
    worst: round(sorted[sorted.length - 1]),
    p95: round(sorted[Math.floor(sorted.length * 0.95)]),
    median: round(sorted[Math.floor(sorted.length / 2)]),
    overTwoRefreshes: times.filter((ms) => ms > 34).length,
    frames: times.length,
  };
}`;

// Frame times while scrolling, the same way and for as many frames, a plain block as tall as the
// listing with nothing in it to draw but a painted pattern: what this web engine on this machine
// gives for such a scroll with no page work at all.
const bareScrollFrames = (frameCount, height) => `new Promise((resolve) => {
  const scroller = document.createElement("div");
  scroller.style.cssText = "position: fixed; inset: 0; overflow-y: auto; z-index: 1000";
  const block = document.createElement("div");
  block.style.cssText = "height: ${height}px; background: repeating-linear-gradient(#444 0 31px, #555 31px 62px)";
  scroller.appendChild(block);
  document.body.appendChild(scroller);
  const times = [];
  let last = 0;
  const frame = (now) => {
    if (last > 0) times.push(now - last);
    last = now;
    if (times.length >= ${frameCount}) {
      scroller.remove();
      resolve(frameFigures(times));
      return;
    }
    scroller.scrollTop += scroller.clientHeight;
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
})`;

async function oneRun() {
  const session = await startPanelSession({ size: SIZE });
  const { panel, control } = session;
  try {
    control.addLargeCollection({
      projectId: "aurora",
      collectionName: "big-library",
      folder: FOLDER,
    });
    control.addLargeProjectList({ count: 5000 });
    await session.logIn();

    // All Projects: 5,000 cards from one answer.
    await session.waitForElement('[data-section="projects"] [data-index]');
    await panel.evaluate(watchFirstPaint("body", "ready"));
    await panel.evaluate(watchProjectListChange);
    await session.click("sp-picker");
    await session.click('sp-menu-item[value="all"]');
    await panel.waitForPage(`${answerEnd("limit=0")} !== null`);
    const allEnd = await panel.evaluate(answerEnd("limit=0"));
    const cardsPainted = await panel.waitForPage(cardsAfter(allEnd));

    await session.click('[data-section="projects"] [data-index]', { text: "Aurora Racing" });
    await session.waitForElement("#collection-div", { text: "big-library" });
    await session.click("#collection-div", { text: "big-library" });
    await session.waitForElement('[data-section="listing"] [data-row="folder"]', { text: FOLDER });
    control.clearRequests();
    await panel.evaluate(watchFirstPaint('[data-section="listing"] [data-row="file"]', "rows"));
    await panel.evaluate(WATCH_LISTING_HEIGHT);
    await panel.evaluate(WATCH_FIRST_ROW_SHOWN);
    await session.click('[data-section="listing"] [data-row="folder"]', { text: FOLDER });
    await panel.waitForPage(`window.benchTimes.rows !== undefined`, 60000);
    // The rows may be painted before the listing has ended, and with it its resource timing.
    await panel.waitForPage(`${answerEnd(`path=${FOLDER}`)} !== null`, 60000);
    const listingEnd = await panel.evaluate(answerEnd(`path=${FOLDER}`));
    const listingAsked = await panel.evaluate(answerTiming(`path=${FOLDER}`, "startTime"));
    const rowsPainted = await panel.evaluate(`window.benchTimes.rows`);
    const rowsShown = await panel.waitForPage(`window.benchTimes.rowsShown`, 60000);
    await sleep(1000);
    const wholeListingPainted = await panel.evaluate(WHOLE_LISTING_PAINTED);

    await sleep(1500);
    const thumbnailsBeforeScroll = control
      .requests({ service: "dam" })
      .filter((request) => request.path.startsWith("/api/thumbnails/")).length;
    const rowsInView = await panel.evaluate(ROWS_IN_VIEW);
    const memoryBeforeScroll = pssMegabytes([panel.pid, ...panel.descendants()]);
    await panel.evaluate(FRAME_FIGURES);

    const scroll = await panel.evaluate(frameTimes(false));
    const thumbnailsWhileScrolling =
      control
        .requests({ service: "dam" })
        .filter((request) => request.path.startsWith("/api/thumbnails/")).length -
      thumbnailsBeforeScroll;
    await panel.evaluate(`${SCROLLER}.scrollTop = 0`);
    await sleep(2000);
    const memory = pssMegabytes([panel.pid, ...panel.descendants()]);
    const heapMb = await panel.evaluate(`Math.round(performance.memory.usedJSHeapSize / 1048576)`);
    const idle = await panel.evaluate(frameTimes(true, scroll.frames));
    const scrollHeight = await panel.evaluate(`${SCROLLER}.scrollHeight`);
    const bare = await panel.evaluate(bareScrollFrames(scroll.frames, scrollHeight));
    const rowsInDocument = await panel.evaluate(
      `document.querySelectorAll('[data-section="listing"] [data-row]').length`,
    );

    return {
      firstRowsMs: Math.round(rowsPainted - listingEnd),
      firstRowsShownMs: Math.round(rowsShown - listingEnd),
      askedToFirstRowsMs: Math.round(rowsPainted - listingAsked),
      wholeListingMs: Math.round(wholeListingPainted - listingEnd),
      thumbnailsBeforeScroll,
      rowsInView,
      worstFrameMs: scroll.worst,
      p95FrameMs: scroll.p95,
      medianFrameMs: scroll.median,
      framesOverTwoRefreshes: scroll.overTwoRefreshes,
      scrollFrames: scroll.frames,
      idleWorstFrameMs: idle.worst,
      idleP95FrameMs: idle.p95,
      bareWorstFrameMs: bare.worst,
      bareP95FrameMs: bare.p95,
      bareFramesOverTwoRefreshes: bare.overTwoRefreshes,
      thumbnailsWhileScrolling,
      memoryBeforeScrollMb: memoryBeforeScroll,
      memoryMb: memory,
      heapMb,
      rowsInDocument,
      allProjectsCardsMs: Math.round(cardsPainted - allEnd),
    };
  } finally {
    await session.stop();
  }
}

const runs = [];
for (let run = 0; run < RUNS; run += 1) runs.push(await oneRun());
console.table(runs);
const of = (key) => summary(runs.map((r) => r[key]));
console.table({
  "listing answer to first rows painted (ms; below 0: before it)": of("firstRowsMs"),
  "listing answer to first rows on the screen, element timing (ms)": of("firstRowsShownMs"),
  "listing asked for to first rows painted (ms)": of("askedToFirstRowsMs"),
  "listing answer to the whole listing painted (ms)": of("wholeListingMs"),
  "thumbnail requests before any scroll": of("thumbnailsBeforeScroll"),
  "rows in view": of("rowsInView"),
  "worst frame scrolling to the end (ms)": of("worstFrameMs"),
  "95th percentile frame scrolling (ms)": of("p95FrameMs"),
  "frames over 34 ms scrolling": of("framesOverTwoRefreshes"),
  "worst frame with no scrolling, same count (ms)": of("idleWorstFrameMs"),
  "worst frame scrolling a plain block the same way (ms)": of("bareWorstFrameMs"),
  "95th percentile frame, plain block (ms)": of("bareP95FrameMs"),
  "frames over 34 ms, plain block": of("bareFramesOverTwoRefreshes"),
  "process tree PSS after scrolling back (MB)": of("memoryMb"),
  "All Projects (5,000) answer to first cards painted (ms)": of("allProjectsCardsMs"),
});
