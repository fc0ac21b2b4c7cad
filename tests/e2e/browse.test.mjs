// Browsing the DAM in the real window against the simulator: recent assets and My Projects after
// the login, the delayed search, All Projects, a collection with a workspace, a folder with
// thumbnails, picking a file, and uploading and reverting all files changed on disk.
import { readFileSync, writeFileSync } from "node:fs";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startPanelSession } from "./harness/panelflows.mjs";
import { waitFor } from "./harness/wait.mjs";

const WORKSPACE = "alice-aurora-vehicles-ws";
const STREAM = "//aurora_stream/vehicles/main";
const EDITED = ["hero_car.blend", "logo.svg"].map((name) => `${STREAM}/${name}`);

const SIZES = [
  { width: 600, height: 400 },
  { width: 1200, height: 800 },
];

const texts = (selector) =>
  `[...document.querySelectorAll(${JSON.stringify(selector)})].map((e) => e.textContent)`;
const CARDS = texts('[data-section="projects"] [data-index]');
const COLLECTION_CARDS = texts("#collection-div");
const LISTED = texts('[data-section="listing"] [data-row] sp-text');
const OPENED = texts('[data-section="opened-files"] [data-row] sp-text');

describe("browsing the DAM in the real window", () => {
  let session;
  let panel;
  let world;

  // What a person sees, kept at both window sizes; the session works at the larger one.
  // `inView`: a selector of what the picture is about, scrolled into view first.
  async function keepScreenshots(name, inView) {
    for (const size of SIZES) {
      await session.resize(size);
      if (inView) {
        await panel.evaluate(
          `document.querySelector(${JSON.stringify(inView)}).scrollIntoView({ block: "end" })`,
        );
      }
      await new Promise((resolve) => setTimeout(resolve, 300));
      await panel.screenshotPage(`browse-${name}-${size.width}x${size.height}`);
    }
  }

  async function waitForList(expression, expected, what) {
    await panel
      .waitForPage(
        `JSON.stringify(${expression}) === ${JSON.stringify(JSON.stringify(expected))}`,
        20000,
      )
      .catch(async (error) => {
        throw new Error(
          `${what}: ${JSON.stringify(await panel.evaluate(expression))} (${error.message})`,
        );
      });
  }

  function editOnDisk(depotPaths, text) {
    const workspace = world.workspaces.get(WORKSPACE);
    world.workspaces.sync(
      workspace,
      depotPaths.map((path) => `${path}#head`),
    );
    for (const path of depotPaths) {
      writeFileSync(world.workspaces.localPathOf(workspace, path), text);
    }
    return depotPaths.map((path) => world.workspaces.localPathOf(workspace, path));
  }

  async function enterVehicles() {
    await session.click('[data-section="projects"] [data-index]', { text: "Aurora Racing" });
    await panel.waitForPage(`${COLLECTION_CARDS}.includes("vehicles")`);
    await session.click("#collection-div", { text: "vehicles" });
  }

  async function home() {
    for (let step = 0; step < 100; step += 1) {
      const screen = await panel.evaluate(
        `document.querySelector("sp-picker") ? "list" : document.querySelector('[data-screen="projects"] sp-action-button') ? "back" : "wait"`,
      );
      if (screen === "list") return;
      if (screen === "back") await session.click('[data-screen="projects"] sp-action-button');
      await new Promise((resolve) => setTimeout(resolve, 200));
    }
    throw new Error("the project list did not come back");
  }

  beforeAll(async () => {
    session = await startPanelSession();
    panel = session.panel;
    world = session.simulator.world;
    await session.logIn();
  });
  afterAll(async () => {
    await session?.stop();
  });

  it("shows the recent assets and My Projects after the login", async () => {
    await waitForList(CARDS, ["Aurora Racing", "Harbor Lights"], "My Projects");
    await panel.waitForPage(
      `document.querySelectorAll('[data-block="recent-assets"] [data-row="file"]').length > 0`,
    );
    const recent = await panel.evaluate(
      texts('[data-block="recent-assets"] [data-row="file"] sp-text'),
    );
    expect(recent.length).toBeLessThanOrEqual(4);
    expect(recent[0]).toBe("hero_car.blend");
    await keepScreenshots("projects");
  });

  it("searches all projects of the asset server while My Projects is chosen", async () => {
    session.control.clearRequests();
    await session.type('sp-textfield[placeholder="Search"]', "nim");
    await waitForList(CARDS, ["Nimbus Toys"], "search results");
    const searches = session.control
      .requests({ service: "dam", method: "GET", path: "/api/projects" })
      .map((request) =>
        new URL(request.url, session.simulator.damUrl).searchParams.get("search_term"),
      );
    expect(searches).toEqual(["nim"]);
    await keepScreenshots("search", '[data-section="projects"]');
    await session.type('sp-textfield[placeholder="Search"]', "");
    await waitForList(CARDS, ["Aurora Racing", "Harbor Lights"], "My Projects again");
  });

  it("switches to All Projects through a menu 200 px wide", async () => {
    await session.click("sp-picker");
    await panel.waitForPage(
      `(() => {
        const menu = document.querySelector("sp-picker").shadowRoot.querySelector("sp-menu");
        return menu && menu.getBoundingClientRect().width === 200;
      })()`,
    );
    // The menu fades in: the picture is taken once it has.
    await new Promise((resolve) => setTimeout(resolve, 500));
    await panel.screenshotPage("browse-filter-menu");
    await session.click('sp-menu-item[value="all"]');
    await waitForList(CARDS, ["Aurora Racing", "Harbor Lights", "Nimbus Toys"], "All Projects");
  });

  it("opens a project and a collection with a workspace, reconciled before its opened files", async () => {
    session.control.clearRequests();
    await enterVehicles();
    await panel.waitForPage(`${LISTED}.includes("hero_car.blend")`);
    // The listing may show before the opened files are asked for: wait for that request too.
    const workspacePaths = () =>
      session.control
        .requests({ service: "agent" })
        .concat(session.control.requests({ service: "bridge" }))
        .sort((a, b) => a.time - b.time)
        .map((request) => request.path)
        .filter((path) => /reconcile|opened/.test(path));
    await waitFor(() => workspacePaths().includes("/api/v1/opened"), {
      what: "the opened files request",
    });
    const agentPaths = workspacePaths();
    expect(agentPaths).toEqual(["/api/v1/workspace/reconcile", "/api/v1/opened"]);
    await keepScreenshots("collection");
  });

  it("walks into a folder and shows its thumbnails, keeping the icon where there is none", async () => {
    await session.click('[data-section="listing"] [data-row="folder"]', { text: "renders" });
    await panel.waitForPage(`${LISTED}.includes("final.bmp")`);
    await panel.waitForPage(
      `document.querySelectorAll('[data-section="listing"] canvas').length === 2`,
    );
    // Each picture is drawn: its canvas holds no blank pixel (the simulator's pictures are opaque).
    const blankPixels = await panel.evaluate(
      `[...document.querySelectorAll('[data-section="listing"] canvas')].map((canvas) =>
        canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data
          .filter((value, index) => index % 4 === 3 && value === 0).length)`,
    );
    expect(blankPixels).toEqual([0, 0]);
    const icons = await panel.evaluate(
      `[...document.querySelectorAll('[data-section="listing"] [data-row="file"]')]
        .filter((row) => row.querySelector("svg[data-file-icon]")).map((row) => row.textContent)`,
    );
    expect(icons.some((text) => text.includes("final.bmp"))).toBe(true);
    await keepScreenshots("folder-thumbnails");
  });

  it("uploads all changed files after two were edited on disk", async () => {
    await home();
    const before = EDITED.map((path) => world.depot.headRev(path));
    editOnDisk(EDITED, "edited on disk\n");
    await enterVehicles();
    await waitForList(OPENED, ["hero_car.blend", "logo.svg"], "opened files");
    await keepScreenshots("opened-files");
    await session.clickButton("Upload all changes");
    await panel.waitForPage(`document.querySelector('[data-section="opened-files"]') === null`);
    expect(EDITED.map((path) => world.depot.headRev(path))).toEqual(before.map((rev) => rev + 1));
    expect(await panel.evaluate(LISTED)).toEqual(
      expect.arrayContaining(["hero_car.blend", "logo.svg"]),
    );
  });

  it("reverts all changed files after the confirmation", async () => {
    await home();
    const local = editOnDisk(EDITED, "edited again\n");
    await enterVehicles();
    await waitForList(OPENED, ["hero_car.blend", "logo.svg"], "opened files");
    await session.clickButton("Revert");
    await session.clickButton("Revert All");
    await panel.waitForPage(`document.querySelector('[data-section="opened-files"]') === null`);
    for (const file of local) expect(readFileSync(file, "utf8")).not.toBe("edited again\n");
    expect(panel.pageExceptions).toEqual([]);
  });
  it("picks a file, and the store moves to the asset view", async () => {
    await session.click('[data-section="listing"] [data-row="file"] sp-text', {
      text: "logo.ai",
    });
    await session.waitForScreen("asset");
  });
});
