// The panel in the real window: it starts through the plugin host's entrypoints.setup and shows its
// root view inside the theme root, and its sync agent check, run in the page's engine against the
// simulated agent, records in the store whether the agent is up and supported.
import path from "node:path";
import * as esbuild from "esbuild";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startXvfb } from "./harness/xvfb.mjs";
import { startPanel } from "./harness/panelprocess.mjs";
import { repoRoot } from "./harness/paths.mjs";
import { startSimulator } from "../../simulator/simulator.mjs";

// The panel's own agent check and store, bundled for the page's engine as the panel bundle is. The
// root view does not run the check yet, so the test runs it beside the panel and reads the store.
async function agentCheckScript() {
  const { outputFiles } = await esbuild.build({
    stdin: {
      contents: `
        import { apiHealthCheck } from "./api/apiHealthCheck.js";
        import { createAppStore } from "./store/createAppStore.js";
        import { createInitialState } from "./store/initialState.js";
        window.checkSyncAgent = async (flags) => {
          const store = createAppStore({ ...createInitialState(), ...flags });
          await apiHealthCheck(store.dispatch);
          const { tesmar_sync_up, tesmar_sync_supported } = store.getState();
          return { tesmar_sync_up, tesmar_sync_supported };
        };`,
      resolveDir: path.join(repoRoot, "panel"),
    },
    bundle: true,
    format: "iife",
    target: ["chrome87"],
    write: false,
  });
  return outputFiles[0].text;
}

describe("the panel in the real window", () => {
  let xvfb;
  let panel;
  let simulator;
  beforeAll(async () => {
    // The panel reaches the sync agent on its fixed ports.
    simulator = await startSimulator({ damPort: 0 });
    xvfb = await startXvfb();
    panel = await startPanel({ display: xvfb.display });
  });
  afterAll(async () => {
    await panel?.stop();
    await xvfb?.stop();
    await simulator?.close();
  });

  it("starts through entrypoints.setup and shows its root view inside the theme root", async () => {
    await panel.waitForPage(`document.querySelector("sp-theme > div") !== null`);
    const shown = await panel.evaluate(`(() => {
      const theme = document.querySelector("sp-theme");
      return {
        body: [...document.body.children].map((element) => element.tagName),
        theme: ["theme", "scale", "color"].map((name) => theme.getAttribute(name)),
        // The panel controller's root, attached to the node that setup handed to show.
        root: [...theme.children].map((element) => element.tagName),
        text: theme.firstElementChild.innerText.trim(),
      };
    })()`);
    expect(shown).toEqual({
      body: ["SP-THEME"],
      theme: ["spectrum", "medium", "dark"],
      root: ["DIV"],
      text: "Hello from Tesmar DAM!",
    });
    expect(panel.pageExceptions).toEqual([]);
    expect(panel.consoleMessages.filter((m) => m.type === "error")).toEqual([]);
    panel.grabWindow("panel-started");
  });

  it.each([
    {
      agent: "at version 2022.2.1",
      prepare: (control) => control.setAgentVersion("2022.2.1"),
      from: { tesmar_sync_up: false, tesmar_sync_supported: false },
      to: { tesmar_sync_up: true, tesmar_sync_supported: true },
      asked: 1,
    },
    {
      agent: "at version 2022.0.9",
      prepare: (control) => control.setAgentVersion("2022.0.9"),
      from: { tesmar_sync_up: false, tesmar_sync_supported: true },
      to: { tesmar_sync_up: true, tesmar_sync_supported: false },
      asked: 1,
    },
    {
      agent: "stopped",
      prepare: (control) => control.stopAgent(),
      from: { tesmar_sync_up: true, tesmar_sync_supported: true },
      to: { tesmar_sync_up: false, tesmar_sync_supported: true },
      asked: 0,
    },
    {
      agent: "stopped",
      prepare: (control) => control.stopAgent(),
      from: { tesmar_sync_up: true, tesmar_sync_supported: false },
      to: { tesmar_sync_up: false, tesmar_sync_supported: false },
      asked: 0,
    },
  ])("checks the sync agent $agent: $from becomes $to", async ({ prepare, from, to, asked }) => {
    const { control } = simulator;
    await control.startAgent();
    control.setAgentVersion("2022.2.1");
    control.clearRequests();
    await prepare(control);
    if (!(await panel.evaluate(`typeof window.checkSyncAgent === "function"`))) {
      await panel.evaluate(await agentCheckScript());
    }

    expect(await panel.evaluate(`checkSyncAgent(${JSON.stringify(from)})`)).toEqual(to);
    // The check asks for the version once, with no headers of its own.
    const requests = control.requests({ service: "agent" });
    expect(requests).toHaveLength(asked);
    for (const request of requests) {
      expect(request).toMatchObject({ method: "GET", path: "/api/v1/info/version" });
      expect(
        Object.keys(request.headers).filter((name) => /^(x-|authorization)/.test(name)),
      ).toEqual([]);
    }
  });
});
