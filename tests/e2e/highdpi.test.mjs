// The panel on scaled screens: it follows the desktop's scale (Xft.dpi) unrounded, so the window
// opens at its 600 x 400 minimum in device-independent pixels and the page draws at the screen's
// own resolution; at 96 dpi everything stays as on an unscaled screen. The grabs at 144 and 192 dpi
// (welcome artwork, browser icons, the native rendering notice) are kept under tests/artifacts/.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { readFileSync } from "node:fs";
import { startPanelSession } from "./harness/panelflows.mjs";

const SCREENS = [
  { dpi: 96, device: [600, 400], ratio: 1 },
  { dpi: 144, device: [900, 600], ratio: 1.5, grabs: true },
  { dpi: 192, device: [1200, 800], ratio: 2, grabs: true },
];

// Width and height of a PNG, from its header.
function pngSize(file) {
  const bytes = readFileSync(file);
  return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
}

describe.each(SCREENS)("The panel at $dpi dpi", ({ dpi, device, ratio, grabs }) => {
  let session;
  let panel;
  beforeAll(async () => {
    session = await startPanelSession({ xvfb: { dpi }, size: null });
    panel = session.panel;
  });
  afterAll(() => session?.stop());

  it(`opens at ${device.join(" x ")} device pixels, its page at a pixel ratio of ${ratio}`, async () => {
    const geometry = Object.fromEntries(
      panel
        .x11("xdotool", "getwindowgeometry", "--shell", panel.windowId())
        .trim()
        .split("\n")
        .map((line) => line.split("=")),
    );
    expect([Number(geometry.WIDTH), Number(geometry.HEIGHT)]).toEqual(device);
    expect(
      await panel.evaluate("[window.devicePixelRatio, window.innerWidth, window.innerHeight]"),
    ).toEqual([ratio, 600, 400]);
    // Drawn at the screen's resolution, not a 600 x 400 picture stretched to fit.
    expect(pngSize(await panel.screenshotPage(`highdpi-${dpi}-page`))).toEqual(device);
  });

  if (!grabs) return;

  it("shows the welcome screen whole", async () => {
    expect(
      await panel.evaluate(`[document.documentElement.scrollWidth <= window.innerWidth,
        document.documentElement.scrollHeight <= window.innerHeight]`),
    ).toEqual([true, true]);
    expect(pngSize(panel.grabWindow(`highdpi-${dpi}-welcome`))).toEqual(device);
  });

  it("shows the browser's icons and the rendering notice", async () => {
    await session.logIn();
    const project = '[data-section="projects"] [data-index]';
    await session.waitForElement(project, { text: "Aurora Racing" });
    await session.click(project, { text: "Aurora Racing" });
    await session.waitForElement("#collection-div", { text: "vehicles" });
    await session.click("#collection-div", { text: "vehicles" });
    await session.waitForElement('[data-section="listing"] [data-row="folder"]');
    await panel.evaluate(`require("uxp").shell.openPath("/tmp/workspace/hero.blend")`);
    await panel.waitForLog("Open file command sent");
    panel.sendLine("r/tmp/workspace/hero.blend\n");
    // The notice takes its strip below the page.
    await panel.waitForPage("window.innerHeight < 400");
    await panel.evaluate("new Promise((done) => requestAnimationFrame(() => setTimeout(done)))");
    panel.grabWindow(`highdpi-${dpi}-collection-rendering`);
  });
});
