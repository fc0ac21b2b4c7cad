// What the keyboard and a screen reader get of the real panel: the accessibility checker (axe-core)
// run in the page over the debugging protocol, where the keyboard focus is (through shadow roots
// and a list's active row), and real key presses through the X server (never through the
// protocol, which hangs this engine).
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { waitFor } from "./wait.mjs";

const require = createRequire(import.meta.url);
const AXE_SOURCE = readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");

// WCAG 2.0 and 2.1, levels A and AA.
export const WCAG_AA = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa"];

// The checker's violations on the page as it is now: rule, impact, and the elements with why.
export async function axeViolations(panel) {
  const loaded = await panel.evaluate(`typeof window.axe === "object"`);
  if (!loaded) await panel.evaluate(`${AXE_SOURCE};void 0`);
  return panel.evaluate(`axe
    .run(document, { runOnly: { type: "tag", values: ${JSON.stringify(WCAG_AA)} } })
    .then((results) => results.violations.map((violation) => ({
      rule: violation.id,
      impact: violation.impact,
      nodes: violation.nodes.map((node) => node.target.join(" ") + ": " + node.failureSummary),
    })))`);
}

// The element that has the keyboard focus, looked for through shadow roots, described as a
// person with a screen reader would get it: tag, role, name, and for a list its active row.
export const FOCUSED = `(() => {
  let element = document.activeElement;
  while (element && element.shadowRoot && element.shadowRoot.activeElement) {
    element = element.shadowRoot.activeElement;
  }
  if (!element || element === document.body) return null;
  const host = element.getRootNode().host ?? element;
  const named = (node) => node && (node.getAttribute("aria-label") || node.getAttribute("label") ||
    node.textContent.trim().replace(/\\s+/g, " "));
  const active = host.getAttribute("aria-activedescendant");
  const row = active ? document.getElementById(active) : null;
  return {
    tag: host.tagName.toLowerCase(),
    id: host.id || null,
    role: host.getAttribute("role") || element.getAttribute("role") || null,
    name: named(host).slice(0, 80),
    selected: host.getAttribute("aria-selected"),
    row: row ? row.textContent.trim().replace(/\\s+/g, " ") : null,
    visible: (() => {
      const box = (row ?? host).getBoundingClientRect();
      return box.bottom > 0 && box.top < innerHeight && box.width > 0;
    })(),
  };
})()`;

export function focused(panel) {
  return panel.evaluate(FOCUSED);
}

// Waits until the focus is on something that `matches` (a function of the description above).
export async function waitForFocus(panel, matches, what) {
  let last;
  try {
    return await waitFor(
      async () => {
        last = await focused(panel);
        return last && matches(last) ? last : null;
      },
      { timeout: 10000, what },
    );
  } catch (error) {
    throw new Error(`${what}; the focus is on ${JSON.stringify(last)}`);
  }
}

// Real key presses in the panel's window (xdotool key names: Tab, Return, Down, alt+Left, ...).
export async function pressKeys(session, ...keys) {
  const window = await waitFor(() => session.panel.windowId(), { what: "the panel's window" });
  session.panel.x11("xdotool", "windowfocus", "--sync", window);
  for (const key of keys) {
    session.panel.x11("xdotool", "key", "--window", window, "--delay", "30", key);
  }
}

// Types text with real key presses.
export async function typeKeys(session, text) {
  const window = await waitFor(() => session.panel.windowId(), { what: "the panel's window" });
  session.panel.x11("xdotool", "windowfocus", "--sync", window);
  session.panel.x11("xdotool", "type", "--window", window, "--delay", "20", text);
}
