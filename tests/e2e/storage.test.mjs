// What the panel keeps on disk in the user's home folder: the remembered address and user name,
// shared by every panel that runs with that home (two Blenders, two panels), and never the
// password or the services' answers (project lists, collections with local workspace paths).
import { mkdtempSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { afterEach, describe, expect, it } from "vitest";
import { filesHolding } from "./harness/homefiles.mjs";
import { screenSelector, startPanelSession } from "./harness/panelflows.mjs";
import { waitFor } from "./harness/wait.mjs";

const newHome = () => mkdtempSync(path.join(os.tmpdir(), "dampanel-home-"));
// Where the program keeps what it remembers for the user (the user's data folder).
const dataFolderOf = (home) => path.join(home, ".local", "share");

const ADDRESS_FIELD = `${screenSelector("login")} sp-textfield[placeholder="DAM URL"]`;
const USER_FIELD = `${screenSelector("login")} sp-textfield[placeholder="User"]`;
// Distinctive, so that a search for it through files cannot meet it by chance.
const WRONG_PASSWORD = "Wr0ng-Pa55-k3q9";
// The web engine's error reports about its stores ("[…:ERROR:database.cc(1696)] Cookie sqlite
// error 5, errno 0: database is locked" when another process holds one), and the program's own
// when it cannot keep the login. The engine's other reports (a GPU channel lost as the program is
// killed) are not about storage.
const STORAGE_ERROR = /:ERROR:.*(database|sql|leveldb|storage|cookie|quota)|could not remember/im;

function shownLogin(session) {
  return session.panel.evaluate(
    `[...document.querySelectorAll('${screenSelector("login")} sp-textfield')].slice(0, 2).map(
      (field) => field.value)`,
  );
}

function waitUntilRemembered(home, values) {
  return waitFor(
    () => values.every((value) => filesHolding(dataFolderOf(home), value).length > 0),
    { timeout: 40000, interval: 500, what: `${values.join(", ")} remembered on disk` },
  );
}

describe("what the panel keeps on disk", () => {
  let session;
  let another;

  afterEach(async () => {
    await another?.stop();
    await session?.stop();
    session = another = null;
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
    // What is kept may be written lazily: by the time the remembered values are in the user's
    // data folder, an answer kept on disk would be there as well.
    await waitUntilRemembered(home, [url, user]);
    await session.stop();

    // The project list and the collections answer, with the local workspace path.
    const answers = ["Aurora Racing", "Harbor Lights", workspaceRoot];
    const keptAnswers = Object.fromEntries(answers.map((text) => [text, filesHolding(home, text)]));
    expect(keptAnswers).toEqual(Object.fromEntries(answers.map((text) => [text, []])));
  });

  it("shares the remembered login between two panels at once, and the last one typed wins the next start", async () => {
    const home = newHome();
    const panelOptions = { env: { HOME: home } };
    const typedInFirst = { url: "https://first-panel.example.test:8443", user: "first-panel-user" };
    session = await startPanelSession({ panel: panelOptions });
    await session.passWelcome();
    await session.type(ADDRESS_FIELD, typedInFirst.url);
    await session.type(USER_FIELD, typedInFirst.user);
    await waitUntilRemembered(home, [typedInFirst.url, typedInFirst.user]);

    // A second Blender starts a second panel while the first still runs.
    another = await session.startAnotherPanel(panelOptions);
    await another.passWelcome();
    expect(await shownLogin(another)).toEqual([typedInFirst.url, typedInFirst.user]);
    const typedInSecond = { url: session.simulator.demoLogin.url, user: "bob" };
    await another.submitLogin({ ...typedInSecond, password: WRONG_PASSWORD });
    await another.waitForElement(`${screenSelector("login")} [role=alert]`, {
      text: "Invalid Login",
    });
    await waitUntilRemembered(home, [typedInSecond.url, typedInSecond.user]);

    // The first panel ends last: what it remembered earlier must not win over the later typing.
    const bothPanels = [session.panel, another.panel];
    await another.stop();
    await session.stop();
    for (const panel of bothPanels) expect(panel.stderr).not.toMatch(STORAGE_ERROR);

    session = await startPanelSession({ panel: panelOptions });
    await session.passWelcome();
    expect(await shownLogin(session)).toEqual([typedInSecond.url, typedInSecond.user]);
    expect(filesHolding(home, WRONG_PASSWORD)).toEqual([]);
  });

  it("keeps only the login's two keys of the page's local storage", async () => {
    const home = newHome();
    session = await startPanelSession({ panel: { env: { HOME: home } } });
    // The address goes last: once it is kept, every write before it has been handled.
    await session.panel.evaluate(`(() => {
      localStorage.setItem("username", 42);
      sessionStorage.setItem("username", "session-user-never-kept");
      localStorage.setItem("password", "${WRONG_PASSWORD}");
      localStorage.setItem("dam_company", "company-never-kept");
      localStorage.setItem("dam_url", "https://last.example.test");
    })()`);
    await waitUntilRemembered(home, ["42", "https://last.example.test"]);
    for (const text of [WRONG_PASSWORD, "company-never-kept", "session-user-never-kept"]) {
      expect(filesHolding(home, text), text).toEqual([]);
    }
  });
});
