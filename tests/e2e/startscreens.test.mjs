// The start screens as a person sees them, in the real window at a small and a large panel size:
// welcome, login (empty, marked invalid, busy, with an agent's error), the install and upgrade
// screens, and the offline banner. Each is kept as a screenshot under tests/artifacts/ and checked
// for what makes a screen look broken: content wider than the panel, and controls out of sight.
import { afterEach, describe, expect, it } from "vitest";
import { startPanelSession, screenSelector } from "./harness/panelflows.mjs";

const LOGIN = screenSelector("login");
const NETWORK_ERROR =
  "Network error: No internet connection detected. Try again when you have a better connection.";

// What overflows the panel sideways, a panel taller than the window (the page itself would then
// scroll, taking the panel's top out of sight), and which of the given elements are not wholly in
// view.
function layoutFaults(session, mustShow) {
  return session.panel.evaluate(`(() => {
    const root = document.querySelector("sp-theme > div");
    const faults = [];
    if (root.scrollWidth > root.clientWidth) faults.push("wider than the panel: " + root.scrollWidth);
    const page = document.scrollingElement;
    if (page.scrollHeight > page.clientHeight) faults.push("taller than the window: " + page.scrollHeight);
    for (const selector of ${JSON.stringify(mustShow)}) {
      const element = document.querySelector(selector);
      if (!element) { faults.push("missing: " + selector); continue; }
      const box = element.getBoundingClientRect();
      if (box.left < 0 || box.top < 0 || box.right > innerWidth || box.bottom > innerHeight) {
        faults.push("out of view: " + selector);
      }
    }
    return faults;
  })()`);
}

describe.each([
  { width: 600, height: 400 },
  { width: 1200, height: 800 },
])("start screens at $width x $height", (size) => {
  let session;
  afterEach(async () => {
    await session?.stop();
  });

  const shot = async (name, mustShow) => {
    await session.panel.screenshotPage(`${name}-${size.width}x${size.height}`);
    expect(await layoutFaults(session, mustShow)).toEqual([]);
  };

  it("show every start screen whole, and their buttons lead on", async () => {
    session = await startPanelSession({ size });
    const { control } = session;
    const { url, user, password } = session.simulator.demoLogin;
    await shot("welcome", [`${screenSelector("welcome")} sp-button`]);

    await session.passWelcome();
    await shot("login-empty", [`${LOGIN} sp-button`]);

    await session.clickButton("Log in");
    await session.waitForElement(`${LOGIN} sp-textfield[invalid]`);
    await shot("login-invalid", [`${LOGIN} sp-button`]);

    control.addFault({
      service: "agent",
      method: "POST",
      path: "/api/v1/sessions/dam",
      kind: "slow",
      delayMs: 4000,
      times: 1,
    });
    await session.submitLogin({ url, user, password: "not-the-password" });
    await session.waitForElement(`${LOGIN} sp-button[disabled]`);
    expect(
      await session.panel.evaluate(
        `[...document.querySelectorAll('${LOGIN} sp-textfield')].every((field) => field.disabled)`,
      ),
    ).toBe(true);
    await shot("login-busy", [`${LOGIN} sp-button`]);
    await session.waitForElement(`${LOGIN} [role=alert]`, {
      text: "Invalid Login",
      timeout: 10000,
    });

    control.addFault({
      service: "agent",
      method: "POST",
      path: "/api/v1/sessions/dam",
      kind: "status-500",
      record: {
        status: "error",
        error: {
          message: "Could not open a session",
          qzmessage:
            "Connect to server failed; check $QZPORT. TCP connect to ssl:zorvex.example.com:1666 failed.",
        },
      },
      times: 1,
    });
    await session.clickButton("Log in");
    await session.waitForElement(`${LOGIN} [role=alert]`, { text: "Connect to server failed" });
    await shot("login-error", [`${LOGIN} sp-button`, `${LOGIN} [role=alert]`]);

    // The page goes offline: the banner comes above the screen and stays until Try Again online.
    await session.setOnline(false);
    try {
      await session.waitForElement("[role=alert]", { text: NETWORK_ERROR });
      await shot("banner", ["[role=alert] button"]);
    } finally {
      await session.setOnline(true);
    }
    await session.click("[role=alert] button", { text: "Try Again" });
    await session.panel.waitForPage(
      `![...document.querySelectorAll("[role=alert]")].some((a) => a.textContent.includes("Network error"))`,
    );

    // A login that finds no agent gives way to the install screen.
    await control.stopAgent();
    await session.clickButton("Log in");
    await session.waitForScreen("install");
    await shot("install", [
      `${screenSelector("install")} sp-button`,
      `${screenSelector("install")} sp-link`,
    ]);

    await control.startAgent();
    control.setAgentVersion("2022.0.9");
    await session.clickButton("Check for Tesmar Sync again");
    await session.waitForScreen("upgrade");
    await shot("upgrade", [
      `${screenSelector("upgrade")} sp-button`,
      `${screenSelector("upgrade")} sp-link`,
    ]);

    control.setAgentVersion("2022.1.0");
    await session.clickButton("Check for Tesmar Sync again");
    await session.waitForScreen("login");
    await session.submitLogin({ url, user, password });
    await session.waitForScreen("projects");
    expect(session.panel.pageExceptions).toEqual([]);
  });
});
