// The system's folder chooser as page script gets it through the plugin API: a chosen folder comes
// back in native form, a cancelled chooser as null.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { execFileSync } from "node:child_process";
import { mkdtempSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { startXvfb } from "./harness/xvfb.mjs";
import { PANEL_SHOWN, startPanel } from "./harness/panelprocess.mjs";
import { waitFor } from "./harness/wait.mjs";
import { artifactsFolder } from "./harness/paths.mjs";

describe("folder chooser", () => {
  let xvfb;
  let panel;
  beforeAll(async () => {
    xvfb = await startXvfb();
    panel = await startPanel({ display: xvfb.display });
    await panel.waitForPage(PANEL_SHOWN);
  });
  afterAll(async () => {
    await panel?.stop();
    await xvfb?.stop();
  });

  function chooserWindow() {
    try {
      return panel.x11("xdotool", "search", "--onlyvisible", "--name", "^Find Directory$").trim();
    } catch {
      return null; // no such window yet
    }
  }

  // While the modal chooser runs, the web engine answers nothing; the answer comes once it closes.
  async function chooseFolder(answerChooser) {
    const answer = panel.evaluate(`require("uxp").storage.localFileSystem.getFolder()
      .then((folder) => (folder === null ? null : { nativePath: folder.nativePath }))`);
    const chooser = await waitFor(chooserWindow, { what: "the folder chooser" });
    panel.x11("xdotool", "windowfocus", "--sync", chooser);
    answerChooser(chooser);
    return answer;
  }

  it("gives the chosen folder's native path", async () => {
    const folder = mkdtempSync(path.join(os.tmpdir(), "chosen workspace "));
    const chosen = await chooseFolder((chooser) => {
      execFileSync(
        "import",
        ["-window", chooser, path.join(artifactsFolder, "folder-chooser.png")],
        {
          env: { ...process.env, DISPLAY: xvfb.display },
        },
      );
      panel.x11("xdotool", "type", "--delay", "5", folder);
      panel.x11("xdotool", "key", "Return");
    });
    expect(chosen).toEqual({ nativePath: folder });
    await panel.waitForLog(`Native path ${folder}`);
  });

  it("gives null when the chooser is cancelled", async () => {
    const chosen = await chooseFolder(() => panel.x11("xdotool", "key", "Escape"));
    expect(chosen).toBeNull();
  });
});
