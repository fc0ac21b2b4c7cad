// What a screen reader on the Linux desktop is given of the real panel: with a screen reader
// announced on the desktop's accessibility bus (AT-SPI), the window's page reaches the bus with its
// controls' roles, names and states, read there with AT-SPI's own client library as Orca reads them,
// and the focus moved there as Orca moves it.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startAccessibilityBus } from "./harness/accessibilitybus.mjs";
import { screenSelector, startPanelSession } from "./harness/panelflows.mjs";
import { waitFor } from "./harness/wait.mjs";

describe("the panel on the desktop's accessibility bus", () => {
  let bus;
  let session;

  // Waits until the panel's tree on the bus holds a node of this role and name, and gives it.
  async function nodeOnTheBus(role, name) {
    let seen = [];
    try {
      return await waitFor(
        async () => {
          const tree = (await bus.tree(session.panel.pid)) ?? [];
          seen = tree.filter((node) => node.name).map((node) => `${node.role}: ${node.name}`);
          return tree.find((node) => node.role === role && node.name === name);
        },
        { timeout: 20000, interval: 500, what: `a ${role} "${name}" on the bus` },
      );
    } catch (error) {
      throw new Error(`${error.message}; named nodes: ${JSON.stringify(seen.slice(0, 60))}`);
    }
  }

  beforeAll(async () => {
    session = await startPanelSession({
      size: { width: 600, height: 400 },
      desktop: async (display) => {
        bus = await startAccessibilityBus({ display });
        return bus.env;
      },
    });
  });
  afterAll(async () => {
    await session?.stop();
    await bus?.stop();
  });

  it("names the window, the welcome's button, which a screen reader can focus, and the login's fields and button", async () => {
    // Nothing in the test's environment asks for it: the program itself lets the page through.
    expect(process.env.QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY).toBeUndefined();
    await nodeOnTheBus("frame", "Tesmar DAM");
    await nodeOnTheBus("document web", "Tesmar DAM");

    const proceed = await nodeOnTheBus("push button", "Continue");
    expect(proceed.states).toEqual(expect.arrayContaining(["focusable", "enabled"]));
    // A screen reader moves the focus to what it reads; the user's Return then presses it.
    expect(await bus.act(session.panel.pid, "push button", "Continue", "SetFocus")).toBe(true);
    await session.panel.waitForPage(
      `document.activeElement?.closest('${screenSelector("welcome")}') && ` +
        `document.activeElement.textContent.includes("Continue")`,
    );
    await session.pressKey("Return");
    await session.waitForScreen("login");

    const address = await nodeOnTheBus("text", "DAM URL");
    expect(address.states).toEqual(expect.arrayContaining(["editable", "focusable"]));
    await nodeOnTheBus("text", "User");
    await nodeOnTheBus("password text", "Password");
    await nodeOnTheBus("check box", "Keep me logged in");
    await nodeOnTheBus("push button", "Log in");
  });
});
