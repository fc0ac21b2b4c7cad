// The whole journey of an artist who works from the keyboard alone, in the real window with real
// key presses through the X server and not one mouse event: welcome, login, a project, a
// collection, a folder, a file, the asset view's tabs, Blender's save and the upload prompt, back
// to the projects, a recent asset, its menu, and logout. After each step the test asserts where
// the focus is, and keeps a screenshot of the focus ring.
import { appendFileSync, mkdtempSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startPanelSession } from "./harness/panelflows.mjs";
import { waitFor } from "./harness/wait.mjs";
import { focused, pressKeys, typeKeys, waitForFocus } from "./harness/accessibility.mjs";
import { openRequests, waitForOpenRequest, waitForText } from "./harness/assetview.mjs";
import { listsAlive } from "./harness/heapsnapshot.mjs";

const isList = (name, row) => (focus) =>
  ["listbox", "grid"].includes(focus.role) &&
  focus.name === name &&
  (row === undefined || focus.row?.startsWith(row));
const isField = (name) => (focus) => focus.tag === "sp-textfield" && focus.name === name;
const isButton = (name) => (focus) => focus.name === name && /button/.test(focus.tag + focus.role);

describe("the whole journey from the keyboard alone", () => {
  let session;
  let panel;
  const mouseEvents = [];

  // Presses keys, then waits for the focus the step should end on, and keeps a screenshot.
  async function step(name, keys, matches) {
    await pressKeys(session, ...keys);
    const focus = await waitForFocus(panel, matches, `the focus after ${name}`);
    expect(focus.visible).toBe(true);
    await new Promise((resolve) => setTimeout(resolve, 150));
    await panel.screenshotPage(`keyboard-${name}`);
    return focus;
  }

  // Presses Down in a list until its active row holds `text`.
  async function downTo(text) {
    for (let press = 0; press < 40; press += 1) {
      const focus = await focused(panel);
      if (focus?.row?.includes(text)) return focus;
      await pressKeys(session, "Down");
    }
    throw new Error(`no row with "${text}" in the list`);
  }

  beforeAll(async () => {
    // A home of its own: a login remembered by another test would move where the focus starts.
    const home = mkdtempSync(path.join(os.tmpdir(), "dampanel-keyboard-home-"));
    session = await startPanelSession({
      size: { width: 1200, height: 800 },
      panel: { env: { HOME: home } },
    });
    panel = session.panel;
    // Any press of a mouse button in the page during the journey is a fault of the test (the
    // engine itself moves a pointer it has over the page after each scroll; a click from Return
    // or Space has no pointer position, so its detail is 0).
    await panel.evaluate(`["mousedown", "mouseup", "click"].forEach((type) =>
      document.addEventListener(type, (event) => {
        if (event.type !== "click" || event.detail !== 0) (window.mouseEventsSeen ??= []).push(type);
      }, true))`);
  });
  afterAll(async () => {
    await session?.stop();
  });

  it("opens, uploads and logs out without a mouse, the focus always where the work goes on", async () => {
    const { url, user, password } = session.simulator.demoLogin;

    await step("welcome", ["Tab"], isButton("Continue"));
    await step("login", ["Return"], isField("DAM URL"));
    await typeKeys(session, url);
    await pressKeys(session, "Tab");
    await typeKeys(session, user);
    await pressKeys(session, "Tab");
    await waitForFocus(panel, isField("Password"), "the password field");
    await typeKeys(session, password);

    await step("projects", ["Return"], isList("Projects", "Aurora Racing"));
    await step("projects-down", ["Down"], isList("Projects", "Harbor Lights"));
    await step("projects-home", ["Home"], isList("Projects", "Aurora Racing"));
    await step("collections", ["Return"], isList("Collections"));
    await downTo("vehicles");
    await step("folder-root", ["Return"], isList("Folders and files"));
    await downTo("models");
    await step("folder-models", ["Return"], (focus) =>
      isList("Folders and files", "interior")(focus),
    );
    await downTo("wheel.blend");

    const before = openRequests(panel).length;
    await step("asset-view", ["Return"], (focus) => focus.role === "heading");
    expect((await focused(panel)).name).toBe("wheel.blend");
    // Blender opens the file the panel asked for.
    const localPath = await waitForOpenRequest(panel, before + 1);
    panel.sendLine(`f${localPath}\n`);
    await waitForText(panel, "Wheel with tyre profile");

    await step("asset-menu-button", ["Tab"], isButton("More actions"));
    await step("asset-project-link", ["Tab"], (focus) => focus.name === "Open in Tesmar DAM");
    await step("asset-collection-link", ["Tab"], (focus) => focus.name === "Open in Tesmar DAM");
    await step("asset-versions-tab", ["Tab"], (focus) => focus.role === "tab");
    expect(await focused(panel)).toMatchObject({ name: "Versions", selected: "true" });
    await step("asset-versions", ["Tab"], isList("Versions", "1 - Wheel with tyre profile"));
    await step("asset-versions-tab-again", ["shift+Tab"], (focus) => focus.role === "tab");
    await step(
      "asset-comments-tab",
      ["Left"],
      (focus) => focus.name === "Comments" && focus.selected === "true",
    );
    await waitForText(panel, "No comments available.");
    await step(
      "asset-versions-tab-back",
      ["Right"],
      (focus) => focus.name === "Versions" && focus.selected === "true",
    );

    // Blender saves: the upload prompt shows in the Versions tab, and the focus stays where it was.
    appendFileSync(localPath, Buffer.from(`saved at ${Date.now()}\n`));
    panel.sendLine(`s${localPath}\n`);
    await waitForText(panel, "Upload your changes");
    expect(await focused(panel)).toMatchObject({ role: "tab", name: "Versions" });
    await step("upload-prompt-revert", ["Tab"], isButton("Revert"));
    // Revert asks first, on its safe answer; Escape cancels and gives the focus back to Revert.
    await step("revert-confirmation", ["Return"], isButton("Cancel"));
    await waitForText(panel, "Are you sure you want to revert all changes?.");
    await step("revert-cancelled", ["Escape"], isButton("Revert"));
    await step("upload-prompt", ["Tab"], isButton("Upload"));
    await step("uploaded", ["Return"], (focus) => focus.role === "heading");
    await waitForText(panel, "Changes uploaded successfully.");
    await waitForText(panel, "2 - Auto submit - Tesmar DAM Plugin");

    // Back as in a file browser: the collection's root, its project, the project list.
    await step("back-to-folder", ["BackSpace"], isList("Folders and files"));
    await step("back-to-collections", ["alt+Left"], isList("Collections"));
    await step("back-to-projects", ["BackSpace"], isList("Projects", "Aurora Racing"));

    // A recent asset, one Tab stop before the project list's filter and search.
    let focus = await focused(panel);
    for (let press = 0; press < 6 && !isList("Recent assets")(focus); press += 1) {
      await pressKeys(session, "shift+Tab");
      focus = await focused(panel);
    }
    expect(focus).toMatchObject({ role: "listbox", name: "Recent assets" });
    // The newest change on the server is the upload just made.
    expect(focus.row).toContain("wheel.blend");
    await panel.screenshotPage("keyboard-recent-assets");
    await step("recent-asset", ["Return"], (next) => next.role === "heading");
    expect((await focused(panel)).name).toBe("wheel.blend");

    await step("menu-button", ["Tab"], isButton("More actions"));
    await step("menu-open", ["Return"], (next) => next.role === "menuitem");
    expect((await focused(panel)).name).toBe("Log out");
    await step("menu-closed", ["Escape"], isButton("More actions"));
    expect(await panel.evaluate(`document.querySelector('[role="menu"]')`)).toBeNull();
    await step("menu-again", ["space"], (next) => next.role === "menuitem");
    await step("logged-out", ["Return"], isField("Password"));
    expect(await panel.evaluate(`document.querySelector('[data-screen="login"]') !== null`)).toBe(
      true,
    );

    expect(await panel.evaluate(`window.mouseEventsSeen ?? []`)).toEqual([]);
    expect(panel.pageExceptions).toEqual([]);
  }, 180000);

  it("keeps the same row while moving through a folder of 10,000 files", async () => {
    session.control.addLargeCollection({
      projectId: "aurora",
      collectionName: "big-library",
      folder: "generated",
    });
    const { password } = session.simulator.demoLogin;
    await typeKeys(session, password);
    await pressKeys(session, "Return");
    await waitForFocus(panel, isList("Projects"), "the project list");
    await pressKeys(session, "Return");
    await waitForFocus(panel, isList("Collections"), "the collections");
    await downTo("big-library");
    await pressKeys(session, "Return");
    await waitForFocus(panel, isList("Folders and files"), "the collection's root");
    await downTo("generated");
    await pressKeys(session, "Return");
    await waitFor(() => panel.evaluate(`document.body.innerText.includes("asset_00001")`), {
      what: "the large folder",
    });
    await waitForFocus(panel, (focus) => focus.row?.includes("asset_00001"), "the first file");

    // Page Down through a thousand-odd rows: each press lands on a row in view, further down.
    let previous = 0;
    for (let press = 0; press < 30; press += 1) {
      await pressKeys(session, "Next");
      const row = await waitForFocus(
        panel,
        (focus) => Number(/asset_(\d+)/.exec(focus.row ?? "")?.[1]) > previous,
        "a row further down",
      );
      expect(row.visible).toBe(true);
      previous = Number(/asset_(\d+)/.exec(row.row)[1]);
    }
    await pressKeys(session, "End");
    const last = await waitForFocus(panel, (focus) => focus.row?.includes("asset_10000"), "End");
    expect(last.visible).toBe(true);
    await panel.screenshotPage("keyboard-large-folder-end");

    // Scrolled away with the wheel (the window's rows are handed to other files), the list still
    // names the same row, and Up goes on from it.
    await panel.evaluate(`(() => {
      let node = document.querySelector('[data-section="listing"]');
      while (!/(auto|scroll)/.test(getComputedStyle(node).overflowY)) node = node.parentElement;
      node.scrollTop = 0;
    })()`);
    await new Promise((resolve) => setTimeout(resolve, 300));
    expect((await focused(panel)).role).toBe("listbox");
    await pressKeys(session, "Up");
    const up = await waitForFocus(panel, (focus) => focus.row?.includes("asset_09999"), "Up");
    expect(up.visible).toBe(true);

    // Left by the keyboard, the listing is kept by nothing.
    await pressKeys(session, "BackSpace");
    await waitForFocus(panel, isList("Collections"), "the collections again");
    await pressKeys(session, "BackSpace");
    await waitForFocus(panel, isList("Projects"), "the project list again");
    expect(await listsAlive(panel, 10000)).toBe(0);
  }, 180000);
});
