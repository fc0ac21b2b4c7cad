// What the panel keeps on disk in the user's home folder: the remembered address and user name, and
// never the services' answers (project lists, collections with local workspace paths).
import { mkdtempSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { afterEach, describe, expect, it } from "vitest";
import { filesHolding } from "./harness/homefiles.mjs";
import { startPanelSession } from "./harness/panelflows.mjs";
import { waitFor } from "./harness/wait.mjs";

const newHome = () => mkdtempSync(path.join(os.tmpdir(), "dampanel-home-"));

describe("what the panel keeps on disk", () => {
  let session;

  afterEach(async () => {
    await session?.stop();
    session = null;
  });

  it("keeps the remembered login but no answer of the services after a session with listings", async () => {
    const home = newHome();
    session = await startPanelSession({ panel: { env: { HOME: home } } });
    await session.logIn();
    const { url, user } = session.simulator.demoLogin;
    const workspaceRoot = session.simulator.world.workspaces.get("alice-aurora-vehicles-ws").root;
    const projectCard = '[data-section="projects"] [data-index]';
    await session.waitForElement(projectCard, { text: "Aurora Racing" });
    await session.click(projectCard, { text: "Aurora Racing" });
    await session.waitForElement("#collection-div", { text: "vehicles" });
    // The engine writes what it keeps lazily: by the time the remembered values are in the user's
    // data folder, an answer kept on disk would be there as well.
    const dataFolder = path.join(home, ".local", "share");
    await waitFor(
      () => filesHolding(dataFolder, url).length > 0 && filesHolding(dataFolder, user).length > 0,
      { timeout: 40000, interval: 500, what: "the remembered address and user name on disk" },
    );
    await session.stop();

    // The project list and the collections answer, with the local workspace path.
    const answers = ["Aurora Racing", "Harbor Lights", workspaceRoot];
    const keptAnswers = Object.fromEntries(answers.map((text) => [text, filesHolding(home, text)]));
    expect(keptAnswers).toEqual(Object.fromEntries(answers.map((text) => [text, []])));
  });
});
