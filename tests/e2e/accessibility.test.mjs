// The accessibility checker (axe-core, WCAG 2.0 and 2.1 at levels A and AA) on every screen of a
// whole journey in the real window, at the smallest panel and a large one: the start screens, the
// login, the projects browser down to the folder of 10,000 files (with the line of an agent that
// is not answering), the asset view with each tab and each of its prompts (with the line of a
// watch that failed), the error box and the About dialog.
import { appendFileSync, writeFileSync, mkdirSync } from "node:fs";
import path from "node:path";
import * as esbuild from "esbuild";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startPanelSession, screenSelector } from "./harness/panelflows.mjs";
import { axeViolations, pressKeys, waitForFocus } from "./harness/accessibility.mjs";
import { openRequests, waitForOpenRequest, waitForText } from "./harness/assetview.mjs";
import { artifactsFolder, repoRoot } from "./harness/paths.mjs";

const SIZES = [
  { width: 600, height: 400 },
  { width: 1200, height: 800 },
];
const CARD = '[data-section="projects"] [data-index]';
const ROW = '[data-section="listing"] [data-row]';
const NOT_ANSWERING = '[data-block="sync-agent-not-answering"]';

// The About command as the panel registers it, bundled for the page's engine and run there.
async function aboutScript() {
  const { outputFiles } = await esbuild.build({
    stdin: {
      contents: `
        import { I18nextProvider } from "react-i18next";
        import { createI18n } from "./i18n/createI18n.js";
        import { CommandController } from "./controllers/CommandController.jsx";
        import { About } from "./components/About.jsx";
        const i18n = createI18n();
        const about = new CommandController(
          ({ dialog }) => <I18nextProvider i18n={i18n}><About dialog={dialog} /></I18nextProvider>,
          { id: "showAbout", title: "About Tesmar DAM Plugin", size: { width: 480, height: 480 } },
        );
        window.aboutClosed = about.run();`,
      resolveDir: path.join(repoRoot, "panel"),
      loader: "jsx",
    },
    bundle: true,
    format: "iife",
    jsx: "automatic",
    target: ["chrome87"],
    external: ["uxp", "photoshop", "os"],
    define: { "process.env.NODE_ENV": '"production"' },
    write: false,
  });
  return outputFiles[0].text;
}

describe("the accessibility checker on every screen of a journey", () => {
  let session;
  let panel;
  let control;
  // Violations by screen and size; written out in full when any is found.
  const found = {};

  async function check(screen) {
    for (const size of SIZES) {
      await session.resize(size);
      await new Promise((resolve) => setTimeout(resolve, 250));
      const violations = await axeViolations(panel);
      if (violations.length > 0) found[`${screen} ${size.width}x${size.height}`] = violations;
    }
    await session.resize(SIZES[1]);
  }

  beforeAll(async () => {
    session = await startPanelSession();
    ({ panel, control } = session);
    control.addLargeCollection({
      projectId: "aurora",
      collectionName: "big-library",
      folder: "generated",
    });
  });
  afterAll(async () => {
    if (Object.keys(found).length > 0) {
      mkdirSync(artifactsFolder, { recursive: true });
      writeFileSync(
        path.join(artifactsFolder, "accessibility-violations.json"),
        JSON.stringify(found, null, 2),
      );
    }
    await session?.stop();
  });

  it("finds nothing on the start screens and the login", async () => {
    const { url, user, password } = session.simulator.demoLogin;
    expect(await panel.evaluate(`document.documentElement.lang`)).toBe("en");
    await check("welcome");
    await session.passWelcome();
    await check("login");
    await session.clickButton("Log in");
    await session.waitForElement(`${screenSelector("login")} sp-textfield[invalid]`);
    await check("login marked invalid");

    await control.stopAgent();
    await session.submitLogin({ url, user, password });
    await session.waitForScreen("install");
    await check("install");
    await control.startAgent();
    control.setAgentVersion("2022.0.9");
    await session.clickButton("Check for Tesmar Sync again");
    await session.waitForScreen("upgrade");
    await check("upgrade");
    control.setAgentVersion("2022.1.0");
    await session.clickButton("Check for Tesmar Sync again");
    await session.waitForScreen("login");
    await session.submitLogin({ url, user, password: "not-the-password" });
    await session.waitForElement("[role=alert]", { text: "Invalid Login" });
    await check("login refused");
    expect(found).toEqual({});
  });

  it("finds nothing in the projects browser", async () => {
    await session.logIn();
    await session.waitForElement(CARD, { text: "Aurora Racing" });
    await session.waitForElement('[data-block="recent-assets"] [data-row]');
    await check("my projects");
    await session.click("sp-picker");
    await new Promise((resolve) => setTimeout(resolve, 400));
    await check("project filter open");
    await session.click('sp-menu-item[value="all"]');
    await session.waitForElement(CARD, { text: "Nimbus Toys" });
    await check("all projects");
    await session.type('sp-textfield[placeholder="Search"]', "nim");
    await panel.waitForPage(`document.querySelectorAll('${CARD}').length === 1`);
    await check("search results");
    await session.type('sp-textfield[placeholder="Search"]', "");

    // The agent's check as the project opens gets an answer it cannot read: the line above.
    control.addFault({
      service: "agent",
      method: "GET",
      path: "/api/v1/info/version",
      kind: "non-json",
      times: 1,
    });
    await session.clickWhenShown(CARD, { text: "Aurora Racing" });
    await session.waitForElement("#collection-div", { text: "vehicles" });
    await session.waitForElement(`${NOT_ANSWERING} [role=alert]`);
    await check("a project, the agent not answering");
    await session.clickWhenShown(`${NOT_ANSWERING} sp-button`, { text: "Try again" });
    await panel.waitForPage(`document.querySelector('${NOT_ANSWERING}') === null`);
    await check("a project");
    await session.click("#collection-div", { text: "vehicles" });
    await session.waitForElement(ROW, { text: "models" });
    await check("a collection");
    await session.click(ROW, { text: "models" });
    await session.waitForElement(ROW, { text: "wheel.blend" });
    await check("a folder");

    await session.click('[data-screen="projects"] sp-action-button');
    await session.clickWhenShown("#collection-div", { text: "big-library" });
    await session.clickWhenShown(ROW, { text: "generated" });
    await session.waitForElement(ROW, { text: "asset_00001" });
    await panel.waitForPage(
      `document.querySelector('[data-section="listing"] [role="status"]') === null`,
    );
    await check("the folder of 10,000 files");
    await session.click('[data-screen="projects"] sp-action-button');
    expect(found).toEqual({});
  });

  it("finds nothing in the asset view, its tabs and its prompts", async () => {
    await session.clickWhenShown("#collection-div", { text: "vehicles" });
    const before = openRequests(panel).length;
    // The first watch fails: its line, then Try again.
    control.addFault({
      service: "watcher",
      method: "POST",
      path: "/api/v1/watch",
      kind: "non-json",
      times: 1,
    });
    await session.clickWhenShown(ROW, { text: "hero_car.blend" });
    await session.waitForScreen("asset");
    const localPath = await waitForOpenRequest(panel, before + 1);
    panel.sendLine(`f${localPath}\n`);
    await waitForText(panel, "Final hero car for the trailer");
    await session.waitForElement("[data-failure]", { text: "watch this file" });
    await check("asset view, the watch not started");
    await session.clickWhenShown("[data-failure] sp-button", { text: "Try again" });
    await panel.waitForPage(`document.querySelector("[data-failure]") === null`);
    await check("asset view, Versions");
    await session.click("#comments-tab");
    await waitForText(panel, "Fixed in the latest version, can you check?");
    await session.click("[data-tags] button");
    await check("asset view, Comments, all tags");
    await session.click("#kebab-menu");
    await check("asset view, menu open");
    await session.click("#kebab-menu");
    await session.click("#versions-tab");

    appendFileSync(localPath, Buffer.from(`saved at ${Date.now()}\n`));
    panel.sendLine(`s${localPath}\n`);
    await waitForText(panel, "Refreshing changes...");
    await check("refreshing changes");
    await waitForText(panel, "Upload your changes");
    await check("upload prompt");
    await session.clickButton("Revert");
    await waitForText(panel, "Are you sure you want to revert all changes?.");
    await check("revert confirmation");
    await session.clickButton("Cancel");
    control.otherUserSubmits("//aurora_stream/vehicles/main/hero_car.blend", { user: "bob" });
    await session.clickWhenShown("sp-button", { text: "Upload" });
    await waitForText(panel, "Outdated");
    await check("resolve prompt");
    await session.clickButton("Keep my version");
    await waitForText(panel, "Upload your changes");
    await session.clickWhenShown("sp-button", { text: "Upload" });
    await waitForText(panel, "Changes uploaded successfully.");
    await check("upload success");

    // A collection without a workspace: the workspace prompt.
    await session.click("#back-button");
    await session.clickWhenShown('[data-screen="projects"] sp-action-button');
    await session.clickWhenShown("#collection-div", { text: "environments" });
    await session.clickWhenShown(ROW, { text: "track.blend" });
    await waitForText(panel, "Choose a location to download the file.");
    await check("workspace prompt");

    // A file changed on disk in the workspace: the changed files above the folder.
    const { world } = session.simulator;
    const workspace = world.workspaces.get("alice-aurora-vehicles-ws");
    const changed = "//aurora_stream/vehicles/main/rig.mb";
    world.workspaces.sync(workspace, [`${changed}#head`]);
    writeFileSync(world.workspaces.localPathOf(workspace, changed), "changed on disk\n");
    await session.click("#back-button");
    await session.clickWhenShown('[data-screen="projects"] sp-action-button');
    await session.clickWhenShown("#collection-div", { text: "vehicles" });
    await session.waitForElement('[data-section="opened-files"] [data-row]', { text: "rig.mb" });
    await check("changed files");

    // A download that fails: the error box.
    control.addFault({
      service: "agent",
      method: "POST",
      path: "/api/v1/workspace/sync",
      kind: "non-json",
      times: 1,
    });
    await session.clickWhenShown(ROW, { text: "logo.svg" });
    await session.waitForElement("[data-details-area][role=alert]");
    await check("error box");
    expect(found).toEqual({});
  }, 120000);

  it("finds nothing in the About dialog, which Escape closes with the focus back where it was", async () => {
    await panel.evaluate(`document.querySelector("#back-button").focus()`);
    await panel.evaluate(await aboutScript());
    await panel.waitForPage(`document.querySelector("dialog[open]") !== null`);
    await waitForFocus(panel, (focus) => focus.name === "OK", "the focus on the dialog's OK");
    await check("About");
    expect(found).toEqual({});

    await pressKeys(session, "Escape");
    await panel.waitForPage(`document.querySelector("dialog") === null`);
    await waitForFocus(panel, (focus) => focus.id === "back-button", "the focus back on Back");
  });
});
