// The UI kit in the real window: every element the panel uses renders in the dark theme, takes text
// and opens its menu in place under a real mouse, with no error in the page.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startXvfb } from "./harness/xvfb.mjs";
import { startPanel } from "./harness/panelprocess.mjs";

const KIT_ELEMENTS = [
  "sp-theme",
  "sp-button",
  "sp-button-group",
  "sp-action-button",
  "sp-textfield",
  "sp-picker",
  "sp-menu",
  "sp-menu-item",
  "sp-link",
  "sp-divider",
];

const TYPED_TEXT = "Brücke v2 – final";

// A sheet over the panel, inside the page's theme root, holding one of each element.
const BUILD_SHEET = `(async () => {
  let theme = document.querySelector("sp-theme");
  if (!theme) {
    theme = document.createElement("sp-theme");
    theme.setAttribute("theme", "spectrum");
    theme.setAttribute("scale", "medium");
    theme.setAttribute("color", "dark");
    document.body.appendChild(theme);
  }
  const sheet = document.createElement("div");
  sheet.id = "kit-sheet";
  sheet.style.cssText =
    "position: fixed; inset: 0; z-index: 10; padding: 12px; display: flex; flex-direction: column;" +
    "gap: 8px; align-items: flex-start; background: var(--spectrum-gray-100);" +
    "color: var(--spectrum-gray-800); font-family: var(--spectrum-sans-font-family-stack);";
  sheet.innerHTML = \`
    <sp-button-group>
      <sp-button id="kit-button" variant="accent">Upload</sp-button>
      <sp-button variant="secondary" treatment="outline">Revert</sp-button>
    </sp-button-group>
    <sp-textfield id="kit-textfield" placeholder="Type here"></sp-textfield>
    <div style="display: flex; gap: 12px; align-items: center">
      <sp-action-button>Refresh</sp-action-button>
      <sp-link id="kit-link" href="#">Release notes</sp-link>
    </div>
    <sp-divider size="s" style="align-self: stretch"></sp-divider>
    <sp-picker id="kit-picker" label="Choose a workspace">
      <sp-menu-item value="alpha">Alpha workspace</sp-menu-item>
      <sp-menu-item value="beta">Beta workspace</sp-menu-item>
      <sp-menu-item value="gamma">Gamma workspace</sp-menu-item>
    </sp-picker>\`;
  theme.prepend(sheet);
  await Promise.all(${JSON.stringify(KIT_ELEMENTS)}.map((name) => customElements.whenDefined(name)));
  await Promise.all([theme, ...sheet.querySelectorAll("*")].map((el) => el.updateComplete));
  return true;
})()`;

function centreOf(selector) {
  return `(() => {
    const box = document.querySelector(${JSON.stringify(selector)}).getBoundingClientRect();
    return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
  })()`;
}

// Relative luminance and contrast ratio as the web's accessibility guidelines define them.
function luminance([r, g, b]) {
  const channel = (value) => {
    const c = value / 255;
    return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  };
  return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
}

function contrast(a, b) {
  const [light, dark] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (light + 0.05) / (dark + 0.05);
}

describe("UI kit in the real window", () => {
  let xvfb;
  let panel;
  let client;
  const engineErrors = []; // the engine's own console entries: failed loads, refused scripts

  async function click({ x, y }) {
    for (const type of ["mousePressed", "mouseReleased"]) {
      await client.Input.dispatchMouseEvent({ type, x, y, button: "left", clickCount: 1 });
    }
  }

  beforeAll(async () => {
    xvfb = await startXvfb();
    panel = await startPanel({ display: xvfb.display });
    await panel.waitForLog("URL load successful");
    client = await panel.page();
    client.Log.entryAdded(({ entry }) => entry.level === "error" && engineErrors.push(entry.text));
    await client.Log.enable(); // replays what was logged before the test connected
    await panel.waitForPage(`customElements.get("sp-picker") !== undefined`);
    await panel.evaluate(BUILD_SHEET);
  });

  afterAll(async () => {
    await panel?.stop();
    await xvfb?.stop();
  });

  it("defines every element the panel uses", async () => {
    const undefinedNames = await panel.evaluate(
      `${JSON.stringify(KIT_ELEMENTS)}.filter((name) => !customElements.get(name))`,
    );
    expect(undefinedNames).toEqual([]);
  });

  it("renders the dark theme with readable link text", async () => {
    const colours = await panel.evaluate(`(() => {
      const rgb = (text) => text.match(/\\d+(\\.\\d+)?/g).slice(0, 3).map(Number);
      const link = document.querySelector("#kit-link").shadowRoot.querySelector("a");
      return {
        sheet: rgb(getComputedStyle(document.querySelector("#kit-sheet")).backgroundColor),
        link: rgb(getComputedStyle(link).color),
        themeFont: getComputedStyle(document.querySelector("sp-theme")).fontFamily,
      };
    })()`);
    // The theme root sets the kit's sans-serif stack, not the engine's default serif.
    expect(colours.themeFont).toMatch(/sans-serif$/);
    expect(luminance(colours.sheet)).toBeLessThan(0.1);
    expect(contrast(colours.link, colours.sheet)).toBeGreaterThanOrEqual(4.5);
  });

  it("takes typed text into the textfield", async () => {
    await click(await panel.evaluate(centreOf("#kit-textfield")));
    await panel.waitForPage(`document.activeElement?.id === "kit-textfield"`);
    await client.Input.insertText({ text: TYPED_TEXT });
    expect(await panel.evaluate(`document.querySelector("#kit-textfield").value`)).toBe(TYPED_TEXT);
  });

  it("opens the picker's menu under the picker on a click and selects an item", async () => {
    await click(await panel.evaluate(centreOf("#kit-picker")));
    await panel.waitForPage(`document.querySelector("#kit-picker").open`);
    // Opened means shown where it belongs: the menu has faded in fully, its first item is the
    // topmost element at its own centre, and it hangs just below the picker, not at the corner.
    const menu = await panel.waitForPage(`(() => {
      const picker = document.querySelector("#kit-picker");
      const popover = picker.shadowRoot.querySelector("sp-popover");
      if (!popover || getComputedStyle(popover).opacity !== "1") return false;
      const item = picker.querySelector("sp-menu-item").getBoundingClientRect();
      const hit = document.elementFromPoint(item.left + item.width / 2, item.top + item.height / 2);
      if (item.height === 0 || hit?.localName !== "sp-menu-item") return false;
      const box = picker.getBoundingClientRect();
      return { gapBelowPicker: item.top - box.bottom, leftShift: item.left - box.left };
    })()`);
    expect(menu.gapBelowPicker).toBeGreaterThanOrEqual(0);
    expect(menu.gapBelowPicker).toBeLessThan(24);
    expect(Math.abs(menu.leftShift)).toBeLessThan(24);
    // A mouse click is no keyboard focus: no engine focus ring around the picker.
    expect(
      await panel.evaluate(`getComputedStyle(document.querySelector("#kit-picker")).outlineStyle`),
    ).toBe("none");
    await panel.screenshotPage("uikit");

    await click(await panel.evaluate(centreOf(`#kit-picker sp-menu-item[value="beta"]`)));
    await panel.waitForPage(`!document.querySelector("#kit-picker").open`);
    expect(await panel.evaluate(`document.querySelector("#kit-picker").value`)).toBe("beta");
  });

  it("leaves no error in the page console and no uncaught exception", () => {
    const errors = panel.consoleMessages
      .filter((message) => message.type === "error" || message.type === "assert")
      .map((message) => message.args.map((arg) => arg.value ?? arg.description).join(" "));
    const exceptions = panel.pageExceptions.map(
      ({ exceptionDetails }) => exceptionDetails.exception?.description ?? exceptionDetails.text,
    );
    expect(errors).toEqual([]);
    expect(exceptions).toEqual([]);
    expect(engineErrors).toEqual([]);
  });
});
