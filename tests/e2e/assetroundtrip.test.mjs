// The round trip through the whole panel, as an artist makes it: log in, pick a .blend in the
// projects browser, have the host (this test, acting as Blender) open it, save a change, upload it
// and see it at the top of the history; then back to the browser, and log out from the menu.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { appendFileSync } from "node:fs";
import path from "node:path";
import { startPanelSession } from "./harness/panelflows.mjs";
import { recordingSystemOpener } from "./harness/systemopener.mjs";
import { waitFor } from "./harness/wait.mjs";
import {
  click,
  openRequests,
  screenshotSizes,
  waitForOpenRequest,
  waitForText,
} from "./harness/assetview.mjs";

describe("from login to a new version", () => {
  let session;
  let panel;
  beforeAll(async () => {
    session = await startPanelSession({ panel: { env: recordingSystemOpener().env } });
    panel = session.panel;
    await session.logIn();
  });
  afterAll(async () => {
    await session?.stop();
  });

  const firstVersionRow = () =>
    panel.evaluate(`document.querySelector("[data-version-row] sp-body")?.textContent`);

  it("picks hero_car.blend, opens it in the host, uploads a saved change", async () => {
    // Each step waits for what it clicks: the lists arrive from the services.
    const pick = async (selector, text) => {
      await session.waitForElement(selector, { text });
      await session.click(selector, { text });
    };
    await pick('[data-section="projects"] [data-index]', "Aurora Racing");
    await pick("#collection-div", "vehicles");
    await pick('[data-section="listing"] [data-row="file"]', "hero_car.blend");
    await session.waitForScreen("asset");

    const localPath = await waitForOpenRequest(panel, 1);
    expect(localPath).toBe(
      path.join(session.simulator.dataDir, "workspaces", "alice-aurora-vehicles", "hero_car.blend"),
    );
    panel.sendLine(`f${localPath}\n`);
    await waitFor(async () => (await firstVersionRow()) === "3 - Final hero car for the trailer", {
      what: "the version list",
    });
    await screenshotSizes(panel, "roundtrip-asset-view");

    appendFileSync(localPath, Buffer.from("a change saved in Blender\n"));
    panel.sendLine(`s${localPath}\n`);
    await waitForText(panel, "Refreshing changes...");
    await waitForText(panel, "Upload your changes");
    await click(panel, { text: "Upload" });
    await waitForText(panel, "Changes uploaded successfully.");
    await waitFor(async () => (await firstVersionRow()) === "4 - Auto submit - Tesmar DAM Plugin", {
      what: "the new version at the top of the history",
    });
    expect(openRequests(panel)).toEqual([localPath]);
    expect(session.control.refusals()).toEqual([]);
  });

  it("back returns to the browser and stops the watcher; the menu logs out", async () => {
    await click(panel, "#back-button");
    await session.waitForScreen("projects");
    await waitFor(() => session.control.requests({ path: "/api/v1/unwatch" }).length === 1, {
      what: "the watcher to be stopped once",
    });
    await session.waitForElement('[data-section="listing"] [data-row="file"]', {
      text: "hero_car.blend",
    });
    await session.click('[data-section="listing"] [data-row="file"]', { text: "hero_car.blend" });
    await session.waitForScreen("asset");
    await click(panel, "#kebab-menu");
    await click(panel, "#logout-menu");
    await session.waitForScreen("login");
    expect(panel.pageExceptions).toEqual([]);
  });
});
