// The panel in the real window: it starts through the plugin host's entrypoints.setup and shows its
// root view inside the theme root; after the welcome screen its check of the simulated sync agent
// decides what the panel shows: the install screen, the upgrade screen or the login.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startPanelSession } from "./harness/panelflows.mjs";
import { waitFor } from "./harness/wait.mjs";

describe("the panel in the real window", () => {
  let session;
  beforeAll(async () => {
    session = await startPanelSession({ size: null });
  });
  afterAll(async () => {
    await session?.stop();
  });

  it("starts through entrypoints.setup and shows its root view inside the theme root", async () => {
    const shown = await session.panel.evaluate(`(() => {
      const theme = document.querySelector("sp-theme");
      return {
        body: [...document.body.children].map((element) => element.tagName),
        theme: ["theme", "scale", "color"].map((name) => theme.getAttribute(name)),
        // The panel controller's root, attached to the node that setup handed to show.
        root: [...theme.children].map((element) => element.tagName),
        screen: theme.firstElementChild.querySelector("[data-screen]").getAttribute("data-screen"),
        title: theme.firstElementChild.querySelector("sp-heading").textContent,
      };
    })()`);
    expect(shown).toEqual({
      body: ["SP-THEME"],
      theme: ["spectrum", "medium", "dark"],
      root: ["DIV"],
      screen: "welcome",
      title: "Hello from Tesmar DAM!",
    });
    expect(session.panel.pageExceptions).toEqual([]);
    expect(session.panel.consoleMessages.filter((m) => m.type === "error")).toEqual([]);
    session.panel.grabWindow("panel-started");
  });

  // One panel run, step by step: each step changes the simulated agent, does what a person does
  // (continue, press the sync agent screen's button, log in) and reads the outcome from the screen.
  it("shows the screen that the sync agent's state calls for, checking it without headers", async () => {
    const { control } = session;
    const checkAgain = () => session.clickButton("Check for Tesmar Sync again");
    const steps = [
      {
        agent: "stopped",
        prepare: () => control.stopAgent(),
        press: () => session.clickButton("Continue"),
        screen: "install",
        asked: 0,
      },
      {
        agent: "started at 2022.2.1",
        prepare: () => control.startAgent(),
        press: checkAgain,
        screen: "login",
        // The button's check, then the login's own as it opens.
        asked: 2,
      },
      {
        agent: "stopped while the login shows",
        prepare: () => control.stopAgent(),
        press: () => session.submitLogin(session.simulator.demoLogin),
        screen: "install",
        asked: 0,
      },
      {
        agent: "started at 2022.0.9",
        prepare: async () => {
          await control.startAgent();
          control.setAgentVersion("2022.0.9");
        },
        press: checkAgain,
        screen: "upgrade",
        asked: 1,
      },
      {
        agent: "at 2023.0.0",
        prepare: () => control.setAgentVersion("2023.0.0"),
        press: checkAgain,
        screen: "login",
        asked: 2,
      },
    ];
    const seen = [];
    const versionRequests = () =>
      control.requests({ service: "agent", path: "/api/v1/info/version" });
    for (const step of steps) {
      await step.prepare();
      control.clearRequests();
      await step.press();
      await session.waitForScreen(step.screen);
      // A check still under way when the screen changed (the login's own) must be counted too.
      await waitFor(() => versionRequests().length >= step.asked, {
        timeout: 5000,
        what: `${step.asked} version requests`,
      });
      const requests = versionRequests();
      seen.push({ agent: step.agent, screen: await session.shownScreen(), asked: requests.length });
      for (const request of requests) {
        expect(request).toMatchObject({ method: "GET", path: "/api/v1/info/version" });
        expect(
          Object.keys(request.headers).filter((name) => /^(x-|authorization)/.test(name)),
        ).toEqual([]);
      }
    }
    expect(seen).toEqual(steps.map(({ agent, screen, asked }) => ({ agent, screen, asked })));
  });
});
