// A folder of 10,000 files in the real window: its first rows are shown while the listing (3.6 MB)
// is still arriving, every row once it has, and none of the early ones when it breaks off.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { listsAlive } from "./harness/heapsnapshot.mjs";
import { startPanelSession } from "./harness/panelflows.mjs";

const FOLDER = "generated";
const COUNT = 10000;
// The part of the listing held back or never sent: a little more than half of it.
const TAIL_BYTES = 2_000_000;
const LISTING = { service: "dam", method: "GET", path: "/api/qz/tree", query: { path: FOLDER } };

const ROWS = `[...document.querySelectorAll('[data-section="listing"] [data-row="file"] sp-text')].map((e) => e.textContent)`;
const LIST_HEIGHT = `parseInt(document.querySelector('[data-section="listing"] > div').style.height, 10)`;
const BUSY = `document.querySelector('[data-section="listing"] [role="status"]') !== null`;

describe("a folder of 10,000 files whose listing takes its time", () => {
  let session;
  let panel;
  let control;

  async function openFolder() {
    await session.clickWhenShown('[data-section="listing"] [data-row="folder"]', { text: FOLDER });
  }

  // Scrolls the listing to its end `heights` window heights per frame.
  function scrollToTheEnd(heights) {
    return panel.evaluate(`new Promise((resolve) => {
      let node = document.querySelector('[data-section="listing"]');
      while (node && !/(auto|scroll)/.test(getComputedStyle(node).overflowY)) node = node.parentElement;
      const step = () => {
        if (node.scrollTop + node.clientHeight >= node.scrollHeight - 1) return resolve();
        node.scrollTop += ${heights} * node.clientHeight;
        requestAnimationFrame(step);
      };
      requestAnimationFrame(step);
    })`);
  }

  // What a person sees, at the small window and the large one, scrolled to the end of the panel
  // with `atEnd`. The session goes on at the large one.
  async function keepScreenshots(name, { atEnd = false } = {}) {
    for (const size of [
      { width: 600, height: 400 },
      { width: 1200, height: 800 },
    ]) {
      await session.resize(size);
      if (atEnd) await scrollToTheEnd(COUNT);
      await new Promise((resolve) => setTimeout(resolve, 300));
      await panel.screenshotPage(`largefolder-${name}-${size.width}x${size.height}`);
    }
  }

  // From a folder, where nothing of the collection is drawn any more.
  async function toProjectList() {
    await session.click('[data-screen="projects"] sp-action-button');
    await session.clickWhenShown('[data-screen="projects"] sp-action-button');
    await session.waitForElement('[data-section="projects"] [data-index]', {
      text: "Aurora Racing",
    });
  }

  async function backToCollectionRoot() {
    await session.click('[data-screen="projects"] sp-action-button');
    await session.clickWhenShown("#collection-div", { text: "big-library" });
  }

  beforeAll(async () => {
    session = await startPanelSession({ size: { width: 1200, height: 800 } });
    ({ panel, control } = session);
    control.addLargeCollection({
      projectId: "aurora",
      collectionName: "big-library",
      folder: FOLDER,
    });
    await session.logIn();
    await session.clickWhenShown('[data-section="projects"] [data-index]', {
      text: "Aurora Racing",
    });
    await session.clickWhenShown("#collection-div", { text: "big-library" });
  });
  afterAll(async () => {
    await session?.stop();
  });

  it("shows the first rows while the listing arrives, and every row once it has", async () => {
    control.addFault({
      ...LISTING,
      kind: "held-end",
      tailBytes: TAIL_BYTES,
      delayMs: 8000,
      times: 1,
    });
    await openFolder();
    await panel.waitForPage(`${ROWS}.includes("asset_00001.psd")`, 3000);
    // Part of the folder, with the busy text below it, while the rest is held back.
    const rowHeight = await panel.evaluate(
      `document.querySelector('[data-section="listing"] [data-index]').getBoundingClientRect().height`,
    );
    const early = await panel.evaluate(LIST_HEIGHT);
    expect(early).toBeGreaterThan(100 * rowHeight);
    expect(early).toBeLessThan((COUNT / 2) * rowHeight);
    expect(await panel.evaluate(BUSY)).toBe(true);
    await keepScreenshots("arriving");
    await keepScreenshots("arriving-end", { atEnd: true });
    expect(await panel.evaluate(BUSY)).toBe(true);

    await panel.waitForPage(`!(${BUSY})`, 15000);
    expect(await panel.evaluate(LIST_HEIGHT)).toBeGreaterThanOrEqual(COUNT * rowHeight - 1);
    await scrollToTheEnd(COUNT);
    await panel.waitForPage(`${ROWS}.some((name) => name.startsWith("asset_10000."))`, 5000);
    await keepScreenshots("end", { atEnd: true });
  });

  it("takes the early rows away when the listing breaks off, and lists the folder on trying again", async () => {
    await backToCollectionRoot();
    control.addFault({ ...LISTING, kind: "cut-short", tailBytes: TAIL_BYTES, times: 1 });
    await openFolder();
    await session.waitForElement('[data-section="listing"] [role="alert"]', {
      text: "This folder could not be listed.",
    });
    expect(await panel.evaluate(ROWS)).toEqual([]);
    await keepScreenshots("broken-off");
    await session.click('[data-section="listing"] [role="alert"] sp-button');
    await panel.waitForPage(`${ROWS}.includes("asset_00001.psd") && !(${BUSY})`, 15000);
    expect(
      await panel.evaluate(`document.querySelector('[data-section="listing"] [role="alert"]')`),
    ).toBeNull();
  });

  it("keeps no listing alive once the collection has been left, however often it was visited", async () => {
    for (let visit = 0; visit < 2; visit += 1) {
      await toProjectList();
      await session.click('[data-section="projects"] [data-index]', { text: "Aurora Racing" });
      await session.clickWhenShown("#collection-div", { text: "big-library" });
      await openFolder();
      await panel.waitForPage(`${ROWS}.includes("asset_00001.psd") && !(${BUSY})`, 15000);
      await scrollToTheEnd(2);
    }
    await toProjectList();
    expect(await listsAlive(panel, COUNT)).toBe(0);
  }, 120000);
});
