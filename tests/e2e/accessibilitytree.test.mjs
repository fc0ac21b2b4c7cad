// What a screen reader is given of the real panel: the engine's full accessibility tree, read over
// the debugging protocol, holds the controls with their roles, names and states: the login's
// fields, its "Keep me logged in" box and button, a folder's rows by file name, the asset view's heading, menu button and tabs.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startPanelSession } from "./harness/panelflows.mjs";
import { openRequests, waitForOpenRequest } from "./harness/assetview.mjs";
import { waitFor } from "./harness/wait.mjs";

const ROW = '[data-section="listing"] [data-row]';

// Resolves once the page's document has not changed for 100 ms. Asked for its whole tree over the
// debugging port while the document changes (a screen giving way to the next), this engine's
// renderer can end in a segmentation fault inside the engine's library; the page then never
// answers again. The tree is read only of a settled document.
const DOCUMENT_SETTLED = `new Promise((resolve) => {
  let timer;
  const settled = () => {
    observer.disconnect();
    resolve(true);
  };
  const observer = new MutationObserver(() => {
    clearTimeout(timer);
    timer = setTimeout(settled, 100);
  });
  observer.observe(document, { subtree: true, childList: true, attributes: true, characterData: true });
  timer = setTimeout(settled, 100);
})`;

// The tree's nodes that are not ignored, as { role, name, states }.
async function accessibilityTree(panel) {
  await panel.evaluate(DOCUMENT_SETTLED);
  const { Accessibility } = await panel.page();
  const { nodes } = await Accessibility.getFullAXTree();
  return nodes
    .filter((node) => !node.ignored)
    .map((node) => ({
      role: node.role?.value,
      name: node.name?.value ?? "",
      states: Object.fromEntries(
        (node.properties ?? []).map((property) => [property.name, property.value?.value]),
      ),
    }));
}

// Waits until the tree holds a node with this role whose name passes `name`, and gives it.
async function nodeIn(panel, role, name) {
  let roles = [];
  try {
    return await waitFor(
      async () => {
        const tree = await accessibilityTree(panel);
        roles = tree.filter((node) => node.role === role).map((node) => node.name);
        return tree.find((node) => node.role === role && name(node.name));
      },
      { timeout: 10000, what: `a ${role} node` },
    );
  } catch {
    const all = (await accessibilityTree(panel)).filter((node) => node.name).slice(0, 80);
    throw new Error(
      `no ${role} node as wanted among ${JSON.stringify(roles)}: ${JSON.stringify(all)}`,
    );
  }
}

describe("the accessibility tree of the real window", () => {
  let session;
  let panel;

  beforeAll(async () => {
    // Staying logged in is on, as shipped: the login asks the secret store, and the page's call
    // returns at once.
    session = await startPanelSession();
    panel = session.panel;
    const { Accessibility } = await panel.page();
    await Accessibility.enable();
  });
  afterAll(async () => {
    await session?.stop();
  });

  it("names the login's fields and its button", async () => {
    await session.passWelcome();
    // The store has answered the login's question (there is none on this test's desktop) before
    // the tree is read.
    await panel.waitForPage(`document.getElementById("keep-login-reason")?.textContent.length > 0`);
    expect(
      await nodeIn(panel, "checkbox", (name) => name.startsWith("Keep me logged in")),
    ).toMatchObject({ states: { disabled: true } });
    expect(await nodeIn(panel, "textbox", (name) => name === "DAM URL")).toBeTruthy();
    expect(await nodeIn(panel, "textbox", (name) => name === "User")).toBeTruthy();
    expect(await nodeIn(panel, "textbox", (name) => name === "Password")).toBeTruthy();
    expect(await nodeIn(panel, "button", (name) => name === "Log in")).toBeTruthy();
  });

  it("gives the lists and a folder's rows by name", async () => {
    await session.logIn();
    expect(await nodeIn(panel, "listbox", (name) => name === "Projects")).toBeTruthy();
    expect(await nodeIn(panel, "option", (name) => name === "Aurora Racing")).toMatchObject({
      states: { selected: true },
    });
    await session.clickWhenShown('[data-section="projects"] [data-index]', {
      text: "Aurora Racing",
    });
    expect(await nodeIn(panel, "button", (name) => name === "Back")).toBeTruthy();
    expect(await nodeIn(panel, "link", (name) => name === "Open in Tesmar DAM")).toBeTruthy();
    await session.clickWhenShown("#collection-div", { text: "vehicles" });
    expect(await nodeIn(panel, "listbox", (name) => name === "Folders and files")).toBeTruthy();
    expect(await nodeIn(panel, "option", (name) => name.includes("hero_car.blend"))).toBeTruthy();
    expect(await nodeIn(panel, "option", (name) => name.includes("models"))).toBeTruthy();
  });

  it("gives the asset view's heading, menu button and tabs with their selected state", async () => {
    const before = openRequests(panel).length;
    await session.click(ROW, { text: "hero_car.blend" });
    panel.sendLine(`f${await waitForOpenRequest(panel, before + 1)}\n`);
    expect(await nodeIn(panel, "heading", (name) => name === "hero_car.blend")).toBeTruthy();
    expect(await nodeIn(panel, "button", (name) => name === "More actions")).toMatchObject({
      states: { expanded: false },
    });
    expect(await nodeIn(panel, "button", (name) => name.endsWith("Show all tags"))).toBeTruthy();
    expect(await nodeIn(panel, "tablist", () => true)).toBeTruthy();
    expect(await nodeIn(panel, "tab", (name) => name === "Versions")).toMatchObject({
      states: { selected: true },
    });
    expect(await nodeIn(panel, "tab", (name) => name === "Comments")).toMatchObject({
      states: { selected: false },
    });
    expect(await nodeIn(panel, "grid", (name) => name === "Versions")).toBeTruthy();

    await session.click("#comments-tab");
    expect(await nodeIn(panel, "tab", (name) => name === "Comments")).toMatchObject({
      states: { selected: true },
    });
    await session.click("#kebab-menu");
    expect(await nodeIn(panel, "menu", (name) => name === "More actions")).toBeTruthy();
    expect(await nodeIn(panel, "menuitem", (name) => name === "Log out")).toBeTruthy();
  });
});
