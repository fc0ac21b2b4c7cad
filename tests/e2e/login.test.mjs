// The first minutes in the real window against the simulator: the welcome screen on every start,
// a wrong password, a good login by mouse and by the Enter key, and what the panel remembers
// across a restart of the program (address and user name) and what it never keeps (the password).
import { mkdtempSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { afterEach, describe, expect, it } from "vitest";
import { filesHolding } from "./harness/homefiles.mjs";
import { startPanelSession, screenSelector } from "./harness/panelflows.mjs";
import { waitFor } from "./harness/wait.mjs";

// Distinctive, so that a search for it through files cannot meet it by chance.
const WRONG_PASSWORD = "Wr0ng-Pa55-qv7z";
const LOGIN = screenSelector("login");

function fieldState(session) {
  return session.panel.evaluate(`[...document.querySelectorAll('${LOGIN} sp-textfield')].map(
    (field) => ({ placeholder: field.placeholder, value: field.value, disabled: field.disabled,
                  invalid: field.invalid }))`);
}

describe("login in the real window", () => {
  // The engine's profile (local storage included) lives under the home folder: one for the file,
  // shared by the runs of the program that it starts, so a restart finds what the last run kept.
  const home = mkdtempSync(path.join(os.tmpdir(), "dampanel-home-"));
  const panelOptions = { env: { HOME: home } };
  let session;

  afterEach(async () => {
    await session?.stop();
    session = null;
  });

  it("refuses a wrong password with Invalid Login and leaves the form usable with what was typed", async () => {
    session = await startPanelSession({ panel: panelOptions });
    await session.passWelcome();
    const { url, user } = session.simulator.demoLogin;
    await session.submitLogin({ url: `${url}/some/page?x=1`, user, password: WRONG_PASSWORD });

    await session.waitForElement(`${LOGIN} [role=alert]`, { text: "Invalid Login" });
    await session.waitForElement(`${LOGIN} sp-button:not([disabled])`);
    expect(await fieldState(session)).toEqual([
      { placeholder: "DAM URL", value: `${url}/some/page?x=1`, disabled: false, invalid: false },
      { placeholder: "User", value: user, disabled: false, invalid: false },
      { placeholder: "Password", value: WRONG_PASSWORD, disabled: false, invalid: false },
    ]);
    // The address went out trimmed to scheme, host and port.
    const [login] = session.control.requests({ service: "agent", path: "/api/v1/sessions/dam" });
    expect(login.body).toEqual({ login: user, password: WRONG_PASSWORD, url });
    expect(login.headers).toMatchObject({
      "x-damurl": url,
      authorization: `"account_key='undefined'"`,
    });
  });

  it("logs in with Enter in the password field and reaches the projects browser", async () => {
    session = await startPanelSession({ panel: panelOptions });
    await session.passWelcome();
    const { url, user, password } = session.simulator.demoLogin;
    await session.type(`${LOGIN} sp-textfield[placeholder="DAM URL"]`, url);
    await session.type(`${LOGIN} sp-textfield[placeholder="User"]`, user);
    await session.type(`${LOGIN} sp-textfield[placeholder="Password"]`, password);
    await session.pressKey("Return");
    await session.waitForScreen("projects");
    expect(
      session.control.requests({ service: "agent", path: "/api/v1/sessions/dam" }),
    ).toHaveLength(1);
    expect(session.panel.pageExceptions).toEqual([]);
  });

  it("greets again after a restart, with address and user name remembered and the password nowhere", async () => {
    session = await startPanelSession({ panel: panelOptions });
    await session.passWelcome();
    const { url, user } = session.simulator.demoLogin;
    await session.submitLogin({ url, user, password: WRONG_PASSWORD });
    await session.waitForElement(`${LOGIN} [role=alert]`, { text: "Invalid Login" });
    // The engine writes local storage to disk lazily: wait until the remembered values are there.
    await waitFor(() => filesHolding(home, url).length > 0 && filesHolding(home, user).length > 0, {
      timeout: 40000,
      interval: 500,
      what: "the remembered address and user name in the engine's profile",
    });
    await session.stop();

    session = await startPanelSession({ panel: panelOptions });
    expect(await session.shownScreen()).toBe("welcome");
    await session.passWelcome();
    const fields = await fieldState(session);
    expect(fields.map(({ value }) => value)).toEqual([url, user, ""]);

    expect(filesHolding(home, WRONG_PASSWORD)).toEqual([]);
    expect(session.panel.logText()).not.toContain(WRONG_PASSWORD);
    expect(session.panel.stderr).not.toContain(WRONG_PASSWORD);
  });
});
