// The program as a host starts it: its start-up log, its window, and a close that only hides it.
import { afterAll, afterEach, beforeAll, describe, expect, it } from "vitest";
import { startXvfb } from "./harness/xvfb.mjs";
import { PANEL_SHOWN, makeScratchFolder, startPanel } from "./harness/panelprocess.mjs";
import { existsSync, mkdirSync, rmSync, statSync } from "node:fs";
import path from "node:path";
import { waitFor } from "./harness/wait.mjs";

const ENTRY = /^\d{2}\/\d{2}\/\d{4} (0[1-9]|1[0-2]):\d{2}:\d{2} (AM|PM) \[[\w.]+:\d+\] : /;

let xvfb;
let panel;
beforeAll(async () => {
  xvfb = await startXvfb();
});
afterEach(async () => {
  await panel?.stop();
});
afterAll(async () => {
  await xvfb?.stop();
});

describe("start-up", () => {
  it("logs the start-up at INFO and shows a 600 x 400 window titled Tesmar DAM", async () => {
    panel = await startPanel({ display: xvfb.display, level: "INFO" });
    await panel.waitForLog("URL load successful");

    const messages = panel.logMessages();
    expect(messages.slice(0, 4)).toEqual([
      "DAM seesion launched",
      "Log level INFO",
      "In PSWebViewBridge Class",
      "In PSWebView Class",
    ]);
    expect(messages[4]).toMatch(/^Main app thread \S/);
    for (const line of panel.logText().trimEnd().split("\n")) expect(line).toMatch(ENTRY);

    // Entries are copied to standard error from the window's script injection on.
    expect(panel.stderr).not.toContain("DAM seesion launched");
    expect(panel.stderr).not.toContain("Injecting scripts");
    expect(panel.stderr).toContain("INFO:dampanel:Loading index.html\n");
    // Standard error arrives through its own pipe, maybe after the log file has the entry.
    await waitFor(() => panel.stderr.includes("INFO:dampanel:URL load successful\n"), {
      what: "the load entry on standard error",
    });

    const window = await waitFor(() => panel.windowId(), { what: "the visible window" });
    expect(panel.x11("xdotool", "getwindowname", window).trim()).toBe("Tesmar DAM");
    expect(panel.x11("xdotool", "getwindowgeometry", window)).toContain("Geometry: 600x400");
    panel.grabWindow("startup-window");
  });

  it("keeps running with its window hidden when the window is closed", async () => {
    panel = await startPanel({ display: xvfb.display });
    await panel.waitForLog("URL load successful");
    await waitFor(() => panel.windowId(), { what: "the visible window" });

    panel.closeWindow();
    await waitFor(() => !isVisible(panel), { what: "the window to be hidden" });
    expect(panel.isRunning()).toBe(true);
    expect(panel.descendants().length).toBeGreaterThan(0);
  });

  it("creates an empty log file at NOTSET", async () => {
    panel = await startPanel({ display: xvfb.display, level: "NOTSET" });
    await waitFor(() => isVisible(panel), { what: "the window to show" });
    expect(panel.logText()).toBe("");
    expect(panel.logFileExists()).toBe(true);
    expect(panel.stderr).not.toContain("INFO:");
  });
});

describe("start-up without a usable log", () => {
  // Each leaves the program without a configuration (level NOTSET) or without a file log; it must
  // still show its panel.
  it.each([
    ["no logs folder at all", (folder) => rmSync(path.join(folder, "logs"), { recursive: true })],
    [
      "a configuration that is not XML",
      (folder) => rmSync(path.join(folder, "logs", "config.xml")),
    ],
    [
      "a log file that cannot be opened",
      (folder) => mkdirSync(path.join(folder, "logs", "run.log")),
    ],
  ])("shows the panel with %s", async (_, spoil) => {
    const folder = makeScratchFolder({ configXml: "log_level = INFO" });
    spoil(folder);
    panel = await startPanel({ display: xvfb.display, folder });
    await panel.waitForPage(PANEL_SHOWN);
    expect(panel.isRunning()).toBe(true);
    const log = path.join(folder, "logs", "run.log");
    expect(existsSync(log)).toBe(true);
    if (statSync(log).isFile()) expect(panel.logText()).toBe("");
  });
});

function isVisible(panel) {
  return panel.windowId() !== null;
}
