// "Keep me logged in" in the real window, with a real Secret Service (GNOME Keyring on a private
// D-Bus bus of the test): a ticked login lets the next panel open on the projects without typing;
// a session that the agent ended, a logout and an unticked login each take the kept session away;
// without a Secret Service the box is disabled and nothing is kept. After each, neither the account
// key nor the password is in any file under the home folder or the panel's folder (but the
// keyring's own encrypted file), nor in the log or standard error.
import { mkdtempSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { afterEach, describe, expect, it } from "vitest";
import { filesBelow, filesHolding } from "./harness/homefiles.mjs";
import { screenSelector, startPanelSession } from "./harness/panelflows.mjs";
import { startSecretService } from "./harness/secretservice.mjs";
import { waitFor } from "./harness/wait.mjs";

const BOX = "#keep-login";
const LOGIN_REQUESTS = { service: "agent", method: "POST", path: "/api/v1/sessions/dam" };
// The keyring's own file, encrypted with the keyring password.
const KEYRING_FILE = /\/keyrings\/[^/]+\.keyring$/;

// Distinctive, so that a search for it through files and output cannot meet it by chance.
const PASSWORD = "K33p-Me-P4ss-7qz";

const newHome = () => mkdtempSync(path.join(os.tmpdir(), "dampanel-home-"));

// The account key of alice's live session at the agent.
function liveKeyOf(session) {
  const live = [...session.simulator.world.sessions.byKey.values()].filter(
    (s) => s.user === "alice" && !s.expired,
  );
  return live.at(-1)?.key;
}

function boxState(panel) {
  return panel.evaluate(`(() => {
    const box = document.querySelector(${JSON.stringify(BOX)});
    return box && { checked: box.checked, disabled: box.disabled,
      reason: document.getElementById("keep-login-reason")?.textContent ?? "" };
  })()`);
}

async function waitForBoxReady(panel) {
  await panel.waitForPage(`document.querySelector(${JSON.stringify(BOX)})?.disabled === false`);
}

// What no file, log or error output may hold: the session's key and the password.
function expectNoSecretLeft({ home, panels, key, password }) {
  for (const text of [key, password]) {
    const holders = [home, ...panels.map((panel) => panel.folder)].flatMap((folder) =>
      filesHolding(folder, text).filter((file) => !KEYRING_FILE.test(file)),
    );
    expect(holders, `files holding ${text === key ? "the key" : "the password"}`).toEqual([]);
    for (const panel of panels) {
      expect(panel.stderr).not.toContain(text);
      expect(panel.logText()).not.toContain(text);
    }
  }
}

describe("Keep me logged in", () => {
  let session;
  const others = [];
  let secrets;

  afterEach(async () => {
    for (const other of others.splice(0)) await other.stop();
    await session?.stop();
    await secrets?.stop();
    session = secrets = null;
  });

  async function start({ keyring = true } = {}) {
    const home = newHome();
    secrets = await startSecretService({ home, keyring });
    const panelOptions = { env: { HOME: home, ...secrets.env } };
    session = await startPanelSession({ panel: panelOptions });
    session.simulator.world.sessions.addUser("alice", PASSWORD);
    return { home, panelOptions };
  }

  async function anotherPanel(panelOptions) {
    const another = await session.startAnotherPanel(panelOptions);
    others.push(another);
    return another;
  }

  async function logInKeeping(panelSession, keep) {
    await panelSession.passWelcome();
    await waitForBoxReady(panelSession.panel);
    if ((await boxState(panelSession.panel)).checked !== keep) await panelSession.click(BOX);
    await panelSession.logIn(loginOf(panelSession));
  }

  const loginOf = (panelSession) => ({ ...panelSession.simulator.demoLogin, password: PASSWORD });

  it("reaches the box by keyboard, with a name and a visible focus, and a ticked login opens the next panel on the projects", async () => {
    const { home, panelOptions } = await start();
    const { panel } = session;
    await session.passWelcome();
    await waitForBoxReady(panel);
    expect(await boxState(panel)).toEqual({ checked: false, disabled: false, reason: "" });
    await session.resize({ width: 600, height: 400 });
    await panel.screenshotPage("keep-login-600x400");
    await session.resize({ width: 1200, height: 800 });

    // Tab from the password field with real key presses; Space ticks it.
    await session.type(`${screenSelector("login")} sp-textfield[placeholder="Password"]`, "x");
    await session.pressKey("Tab");
    await panel.waitForPage(`document.activeElement?.id === "keep-login"`);
    const focus = await panel.evaluate(`(() => {
      const box = document.activeElement;
      const style = getComputedStyle(box);
      return { name: box.labels[0].textContent, visible: box.matches(":focus-visible"),
        outline: style.outlineStyle + " " + style.outlineWidth };
    })()`);
    expect(focus).toEqual({ name: "Keep me logged in", visible: true, outline: "solid 2px" });
    await session.pressKey("space");
    await panel.waitForPage(`document.activeElement?.checked === true`);
    await panel.screenshotPage("keep-login-1200x800");

    await session.logIn(loginOf(session));
    const key = liveKeyOf(session);
    await waitFor(async () => (await secrets.keptEntries()).some((entry) => entry.includes(key)), {
      what: "the session kept in the Secret Service",
    });
    const [kept] = await secrets.keptEntries();
    expect(Object.keys(JSON.parse(kept)).sort()).toEqual([
      "account_key",
      "company",
      "damUrl",
      "qzcharset",
      "qzport",
      "user",
    ]);
    await session.panel.stop();

    const next = await anotherPanel(panelOptions);
    await next.clickButton("Continue");
    await next.waitForScreen("projects");
    await next.waitForElement('[data-section="projects"] [data-index]', { text: "Aurora Racing" });
    expect(session.control.requests(LOGIN_REQUESTS)).toHaveLength(1);
    await next.panel.screenshotPage("keep-login-next-start-projects");
    expectNoSecretLeft({
      home,
      panels: [session.panel, next.panel],
      key,
      password: PASSWORD,
    });
  });

  it.each([
    ["expired", (control) => control.expireSession("alice")],
    ["forgotten by a restarted agent", (control) => control.restartAgent()],
  ])(
    "a kept session that the agent has %s: the login with the expiry line, the store emptied",
    async (_, endAtAgent) => {
      const { home, panelOptions } = await start();
      await logInKeeping(session, true);
      const key = liveKeyOf(session);
      await waitFor(async () => (await secrets.keptEntries()).length === 1, { what: "kept" });
      await session.panel.stop();
      await endAtAgent(session.control);

      const next = await anotherPanel(panelOptions);
      await next.clickButton("Continue");
      await next.waitForElement(`${screenSelector("login")} [role=alert]`, {
        text: "Your session has expired. Log in again.",
        timeout: 30000,
      });
      const shown = await next.panel.evaluate(
        `[...document.querySelectorAll('${screenSelector("login")} sp-textfield')].slice(0, 2).map((f) => f.value)`,
      );
      expect(shown).toEqual([session.simulator.demoLogin.url, "alice"]);
      await waitFor(async () => (await secrets.keptEntries()).length === 0, {
        what: "the kept session removed",
      });
      expectNoSecretLeft({
        home,
        panels: [session.panel, next.panel],
        key,
        password: PASSWORD,
      });
    },
  );

  it("two panels at once share the kept session, and a logout in one ends it for the next start of either", async () => {
    const { home, panelOptions } = await start();
    await logInKeeping(session, true);
    const key = liveKeyOf(session);
    await waitFor(async () => (await secrets.keptEntries()).length === 1, { what: "kept" });

    const second = await anotherPanel(panelOptions);
    await second.clickButton("Continue");
    await second.waitForScreen("projects");

    // The logout is the asset view's menu.
    await session.waitForElement('[data-block="recent-assets"] [data-row="file"]', {
      text: "hero_car.blend",
    });
    await session.click('[data-block="recent-assets"] [data-row="file"]', {
      text: "hero_car.blend",
    });
    await session.waitForScreen("asset");
    await session.click("#kebab-menu");
    await session.click("#logout-menu");
    await session.waitForScreen("login");
    await waitFor(async () => (await secrets.keptEntries()).length === 0, {
      what: "the kept session removed by the logout",
    });
    // The other panel goes on with its session until it ends.
    expect(await second.shownScreen()).toBe("projects");

    const third = await anotherPanel(panelOptions);
    await third.passWelcome();
    expectNoSecretLeft({
      home,
      panels: [session.panel, second.panel, third.panel],
      key,
      password: PASSWORD,
    });
  });

  it("an unticked login takes away the session kept before", async () => {
    const { home, panelOptions } = await start();
    // A second panel already at the login while the first logs in keeping its session.
    const second = await anotherPanel(panelOptions);
    await second.passWelcome();
    await logInKeeping(session, true);
    await waitFor(async () => (await secrets.keptEntries()).length === 1, { what: "kept" });

    await waitForBoxReady(second.panel);
    expect((await boxState(second.panel)).checked).toBe(false);
    await second.logIn(loginOf(second));
    await waitFor(async () => (await secrets.keptEntries()).length === 0, {
      what: "the kept session removed by the unticked login",
    });
    for (const key of [...session.simulator.world.sessions.byKey.keys()]) {
      expectNoSecretLeft({ home, panels: [session.panel, second.panel], key, password: PASSWORD });
    }
  });

  it("answers calls of the page that overlap each with its own answer, in the order they were made", async () => {
    await start();
    await session.passWelcome();
    const key = "0v3rl4p-k3y-91x";
    const answers = await session.panel.evaluate(`(() => {
      const { keptSession } = require("uxp").storage;
      const kept = { account_key: "${key}", user: "alice" };
      return Promise.all([
        keptSession.keep(kept),
        keptSession.read(),
        keptSession.forget(),
        keptSession.read(),
        keptSession.keep({ ...kept, password: "p" }),
        keptSession.keep(kept),
        keptSession.storeStatus(),
        keptSession.read(),
        keptSession.forget(),
      ]);
    })()`);
    const kept = { state: "kept", session: { account_key: key, user: "alice" } };
    expect(answers).toEqual([
      true,
      kept,
      true,
      { state: "none" },
      false,
      true,
      { state: "available" },
      kept,
      true,
    ]);
    expect(await secrets.keptEntries()).toEqual([]);
  });

  it("without a Secret Service the box is disabled with its reason, the login works, and nothing is kept", async () => {
    const { home, panelOptions } = await start({ keyring: false });
    await session.passWelcome();
    await session.panel.waitForPage(
      `document.getElementById("keep-login-reason")?.textContent.length > 0`,
    );
    expect(await boxState(session.panel)).toEqual({
      checked: false,
      disabled: true,
      reason: "No secret store on this desktop to keep it in.",
    });
    await session.resize({ width: 600, height: 400 });
    await session.panel.screenshotPage("keep-login-no-store-600x400");
    await session.resize({ width: 1200, height: 800 });
    await session.logIn(loginOf(session));
    const key = liveKeyOf(session);
    await session.panel.stop();

    const next = await anotherPanel(panelOptions);
    await next.passWelcome();
    expect(filesBelow(home).filter((file) => KEYRING_FILE.test(file))).toEqual([]);
    expectNoSecretLeft({
      home,
      panels: [session.panel, next.panel],
      key,
      password: PASSWORD,
    });
  });
});
