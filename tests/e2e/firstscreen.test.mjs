// The welcome is drawn with the page itself, before any script has run, and looks exactly as the
// panel draws it; the panel's own welcome then takes its place without losing what the person did
// on the one drawn ahead (a Continue pressed, the focus on it). Offline, the panel's welcome comes
// with the offline banner above it.
import { afterEach, describe, expect, it } from "vitest";
import { execFileSync } from "node:child_process";
import path from "node:path";
import { startPanelSession, screenSelector } from "./harness/panelflows.mjs";
import { artifactsFolder } from "./harness/paths.mjs";

const DRAWN_AHEAD = "[data-first-screen]";
const DRAWN_AHEAD_CONTINUE = `${DRAWN_AHEAD} sp-button`;
const PANEL_CONTINUE = `sp-theme:not(${DRAWN_AHEAD}) ${screenSelector("welcome")} sp-button`;

// How many pixels differ between two screenshots under tests/artifacts/.
function differingPixels(first, second) {
  const file = (name) => path.join(artifactsFolder, `${name}.png`);
  try {
    return Number(
      execFileSync("compare", ["-metric", "AE", file(first), file(second), "null:"], {
        stdio: ["ignore", "ignore", "pipe"],
      }),
    );
  } catch (error) {
    // compare exits with 1 when the pictures differ, and prints the count all the same.
    return Number(error.stderr.toString());
  }
}

// Page script run before the page's own on the next load: the panel bundle's script element is held
// back (the loader adds it when the kit has run) until releasePanel() is called, so that the page
// stays with its drawn-ahead welcome and the kit in place, as between the two in a start.
const HOLD_PANEL = `(() => {
  const held = [];
  const append = Node.prototype.appendChild;
  const isPanel = (node) => node instanceof HTMLScriptElement && /\\/index\\.js$/.test(node.src);
  Node.prototype.appendChild = function (node) {
    if (!isPanel(node)) return append.call(this, node);
    held.push([this, node]);
    return node;
  };
  window.panelHeld = () => held.length > 0;
  window.releasePanel = () => {
    Node.prototype.appendChild = append;
    for (const [parent, node] of held) append.call(parent, node);
  };
})()`;

async function reloadHoldingPanel(panel) {
  const { Page } = await panel.page();
  const { identifier } = await Page.addScriptToEvaluateOnNewDocument({ source: HOLD_PANEL });
  await Page.reload();
  await panel.waitForPage(`typeof panelHeld === "function" && panelHeld()`);
  await Page.removeScriptToEvaluateOnNewDocument({ identifier });
}

describe.each([
  { width: 600, height: 400 },
  { width: 1200, height: 800 },
])("the welcome drawn ahead at $width x $height", (size) => {
  let session;
  afterEach(async () => {
    await session?.stop();
  });

  it("looks exactly as the panel's own welcome, with no script run", async () => {
    session = await startPanelSession({ size });
    const name = (what) => `first-screen-${what}-${size.width}x${size.height}`;
    await session.panel.screenshotPage(name("by-the-panel"));
    const { Emulation, Page } = await session.panel.page();
    await Emulation.setScriptExecutionDisabled({ value: true });
    await Page.reload();
    await session.panel.waitForPage(
      `document.readyState === "complete" && document.querySelector('${DRAWN_AHEAD}') !== null`,
    );
    expect(await session.panel.evaluate("customElements.get('sp-button') === undefined")).toBe(
      true,
    );
    await session.panel.screenshotPage(name("drawn-ahead"));
    expect(differingPixels(name("by-the-panel"), name("drawn-ahead"))).toBe(0);
  });
});

describe("the panel's welcome in place of the one drawn ahead", () => {
  let session;
  afterEach(async () => {
    await session?.stop();
  });

  it.each([
    {
      done: "a Continue clicked",
      act: (session) => session.click(DRAWN_AHEAD_CONTINUE),
      outcome: `document.querySelector('${screenSelector("login")}') !== null`,
    },
    {
      done: "the focus on Continue",
      act: async (session) => {
        await session.pressKey("Tab");
        await session.panel.waitForPage(
          `document.activeElement === document.querySelector('${DRAWN_AHEAD_CONTINUE}')`,
        );
      },
      outcome: `document.activeElement === document.querySelector(${JSON.stringify(PANEL_CONTINUE)})`,
    },
  ])("keeps $done on the welcome drawn ahead", async ({ act, outcome }) => {
    session = await startPanelSession();
    const { panel } = session;
    await reloadHoldingPanel(panel);
    expect(
      await panel.evaluate(`[
        document.querySelector('${DRAWN_AHEAD_CONTINUE}') !== null,
        document.querySelector(${JSON.stringify(PANEL_CONTINUE)}) !== null,
      ]`),
    ).toEqual([true, false]);
    await act(session);
    await panel.evaluate("releasePanel()");
    await panel.waitForPage(outcome);
    expect(await panel.evaluate(`document.querySelector('${DRAWN_AHEAD}') === null`)).toBe(true);
  });

  it("gives way to what the panel draws in place of a screen, such as its failure notice", async () => {
    session = await startPanelSession();
    const { panel } = session;
    await reloadHoldingPanel(panel);
    // The panel's root as its error catcher fills it when the first drawing fails: no screen in it.
    await panel.evaluate(`(() => {
      const theme = document.createElement("sp-theme");
      const root = theme.appendChild(document.createElement("div"));
      document.body.appendChild(theme);
      root.appendChild(document.createElement("div")).textContent = "Something went wrong";
    })()`);
    await panel.waitForPage(`document.querySelector('${DRAWN_AHEAD}') === null`);
  });

  it("gives way, offline, to the panel's welcome with the offline banner above it", async () => {
    session = await startPanelSession();
    const { panel } = session;
    await session.setOnline(false);
    await reloadHoldingPanel(panel);
    expect(await panel.evaluate(`document.querySelector('${DRAWN_AHEAD_CONTINUE}') !== null`)).toBe(
      true,
    );
    await panel.evaluate("releasePanel()");
    await session.waitForElement("sp-theme", { text: "Network error" });
    expect(
      await panel.evaluate(`[
        document.querySelector('${DRAWN_AHEAD}') === null,
        document.querySelector(${JSON.stringify(PANEL_CONTINUE)}) !== null,
      ]`),
    ).toEqual([true, true]);
  });
});
