// The page inside the real window: the bridge as page script sees it, the injected object lookup,
// the emulated plugin API (self-test, save notices, theme root), the loading order that makes the
// panel bundle work, the navigation filter, the page console in the program log, and requests to
// local services that send no CORS headers.
import { readFileSync } from "node:fs";
import path from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startXvfb } from "./harness/xvfb.mjs";
import { PANEL_SHOWN, startPanel } from "./harness/panelprocess.mjs";
import { recordingSystemOpener } from "./harness/systemopener.mjs";
import { repoRoot } from "./harness/paths.mjs";
import { waitFor } from "./harness/wait.mjs";
import { startSimulator } from "../../simulator/simulator.mjs";

const PAGE_URL = "qrc:/pswebview/custom-index.html";
const SAVE_EVENT = "backgroundSaveCompleted";

// Line (1-based) of the first line of a page resource holding the text.
function lineOf(resource, text) {
  const lines = readFileSync(path.join(repoRoot, "resources", "page", resource), "utf8").split(
    "\n",
  );
  const index = lines.findIndex((line) => line.includes(text));
  if (index === -1) throw new Error(`"${text}" not found in ${resource}`);
  return index + 1;
}

describe("the page in the real window", () => {
  let xvfb;
  let panel;
  let opener;
  let simulator;
  beforeAll(async () => {
    // The panel reaches the sync agent on its fixed ports.
    simulator = await startSimulator({ damPort: 0 });
    xvfb = await startXvfb();
    opener = recordingSystemOpener();
    panel = await startPanel({ display: xvfb.display, env: opener.env });
    await panel.waitForPage(PANEL_SHOWN);
  });
  afterAll(async () => {
    await panel?.stop();
    await xvfb?.stop();
    await simulator?.close();
  });

  const consoleTexts = (type) =>
    panel.consoleMessages.filter((m) => m.type === type).map((m) => m.args[0]?.value);

  it("holds the bridge proxy with the panel's constants, and no document before the host names one", async () => {
    const bridge = await panel.evaluate(`({
      panelID: PSWebViewBridge.panelID,
      debug: PSWebViewBridge.debug,
      platform: typeof PSWebViewBridge.platform,
      release: typeof PSWebViewBridge.release,
      version: PSWebViewBridge.manifest.version,
      activeDocumentPath: PSWebViewBridge.activeDocumentPath,
      documentPath: require("photoshop").app.activeDocument.path,
      pluginVersion: require("uxp").versions.plugin,
      slots: ["openExternal", "openPath", "getFolder"].map((name) => typeof PSWebViewBridge[name]),
    })`);
    expect(bridge).toEqual({
      panelID: "tesmardam",
      debug: true,
      platform: "string",
      release: "string",
      version: "2022.2.1",
      activeDocumentPath: null,
      documentPath: null,
      pluginVersion: "2022.2.1",
      slots: ["function", "function", "function"],
    });

    panel.sendLine("f/work/shots/opened.blend\n");
    await panel.waitForPage(
      `require("photoshop").app.activeDocument.path === "/work/shots/opened.blend"`,
    );
    expect(await panel.evaluate("PSWebViewBridge.activeDocumentPath")).toBe(
      "/work/shots/opened.blend",
    );
  });

  it("answers every lookup of the bridge with the one proxy", async () => {
    const same = await panel.evaluate(`(async () => {
      const first = await QZVObjectInjection.injectedObject("PSWebViewBridge");
      const second = await QZVObjectInjection.injectedObject("PSWebViewBridge");
      return [first === second, first === window.PSWebViewBridge];
    })()`);
    expect(same).toEqual([true, true]);
  });

  it("passes the self-test, which the bootstrap itself does not load", async () => {
    const loadedByBootstrap = await panel.evaluate(`({
      specified: requirejs.specified("pswebview/selftest"),
      global: typeof PSWebViewSelfTest,
      scripts: [...document.scripts].map((s) => s.src).filter((src) => src.includes("selftest")),
    })`);
    expect(loadedByBootstrap).toEqual({ specified: false, global: "undefined", scripts: [] });

    // A failed assertion reaches the test as an "assert" console event.
    await panel.evaluate(`console.assert(false, "assertion probe")`);
    await waitFor(() => consoleTexts("assert").includes("assertion probe"), {
      what: "the probe assertion",
    });
    const assertsBefore = consoleTexts("assert").length;

    const loaded = await panel.evaluate(`new Promise((resolve, reject) =>
      requirejs(["pswebview/selftest"], () => resolve(typeof PSWebViewSelfTest.getFolder), reject))`);
    expect(loaded).toBe("function");
    expect(consoleTexts("assert").slice(assertsBefore)).toEqual([]);
  });

  it("delivers host save notices to listeners of both forms, as often as they are registered", async () => {
    await panel.evaluate(`(() => {
      const { action } = require("photoshop");
      window.saveCalls = [];
      const record = (name) => (...args) => saveCalls.push([name, ...args]);
      window.twice = record("twice");
      window.byRecord = record("byRecord");
      window.marker = record("marker");
      action.addNotificationListener(["${SAVE_EVENT}"], twice);
      action.addNotificationListener(["${SAVE_EVENT}"], twice);
      action.addNotificationListener([{ event: "${SAVE_EVENT}" }], byRecord);
      action.addNotificationListener(["documentSaved"], record("other"));
      action.addNotificationListener([{ event: "save" }], record("other"));
      // Registered last: once it has run, every listener has.
      action.addNotificationListener(["${SAVE_EVENT}"], marker);
    })()`);

    panel.sendLine("s/work/shots/scene.blend\n");
    await panel.waitForPage(`saveCalls.some(([name]) => name === "marker")`);
    expect(await panel.evaluate("saveCalls")).toEqual([
      ["twice", SAVE_EVENT],
      ["twice", SAVE_EVENT],
      ["byRecord", SAVE_EVENT],
      ["marker", SAVE_EVENT],
    ]);
    // The saved document becomes the active one.
    await panel.waitForPage(
      `require("photoshop").app.activeDocument.path === "/work/shots/scene.blend"`,
    );

    await panel.evaluate(`(() => {
      const { action } = require("photoshop");
      action.removeNotificationListener(["${SAVE_EVENT}"], twice);
      action.removeNotificationListener([{ event: "${SAVE_EVENT}" }], byRecord);
      action.removeNotificationListener(["documentSaved"], twice);
      saveCalls = [];
    })()`);
    panel.sendLine("s/work/shots/scene.blend\n");
    await panel.waitForPage(`saveCalls.some(([name]) => name === "marker")`);
    expect(await panel.evaluate("saveCalls")).toEqual([
      ["twice", SAVE_EVENT],
      ["marker", SAVE_EVENT],
    ]);

    const warnings = consoleTexts("warning");
    expect(
      warnings.filter(
        (text) =>
          text === "addNotificationListener currently only supports backgroundSaveCompleted.",
      ),
    ).toHaveLength(2);
    expect(
      warnings.filter(
        (text) =>
          text === "removeNotificationListener currently only supports backgroundSaveCompleted.",
      ),
    ).toHaveLength(1);
  });

  it("shows the panel inside one dark, medium Spectrum theme root", async () => {
    const root = await panel.evaluate(`(() => {
      const themes = document.querySelectorAll("sp-theme");
      const theme = themes[0];
      return {
        count: themes.length,
        parent: theme.parentElement.tagName,
        theme: theme.getAttribute("theme"),
        scale: theme.getAttribute("scale"),
        color: theme.getAttribute("color"),
        defined: customElements.get("sp-theme") !== undefined,
        // The welcome screen's title: the first screen of every start.
        panelText: theme.firstElementChild && theme.firstElementChild.querySelector("sp-heading")?.textContent,
      };
    })()`);
    expect(root).toEqual({
      count: 1,
      parent: "BODY",
      theme: "spectrum",
      scale: "medium",
      color: "dark",
      defined: true,
      panelText: "Hello from Tesmar DAM!",
    });
  });

  // Starts the loader afresh in an empty frame of the page, with the bridge of the page and
  // `rememberedLogin` (page script; by default the page's own, long since copied into storage). The
  // page's policy runs no inline script, so the page itself puts `loader` into the frame. Returns
  // the frame's window, as page script.
  async function startLoaderInFrame(id, { loader, rememberedLogin = "PSWebViewRememberedLogin" }) {
    await panel.evaluate(`(() => {
      const frame = document.createElement("iframe");
      frame.id = "${id}";
      document.body.appendChild(frame);
      const frameWindow = frame.contentWindow;
      frameWindow.PSWebViewBridge = PSWebViewBridge;
      frameWindow.PSWebViewRememberedLogin = ${rememberedLogin};
      frameWindow.pageErrors = [];
      frameWindow.onerror = (message) => { frameWindow.pageErrors.push(String(message)); };
      ${loader}
    })()`);
    return `document.getElementById("${id}").contentWindow`;
  }

  const BOOTSTRAP_LOADER = `const loader = frameWindow.document.createElement("script");
    loader.src = "pswebview/require.js";
    loader.setAttribute("data-main", "pswebview/main");
    frameWindow.document.head.appendChild(loader);`;

  it.each([
    {
      order: "the panel bundle before the plugin API modules",
      loader: `const loader = frameWindow.document.createElement("script");
        loader.src = "pswebview/require.js";
        loader.onload = () => {
          frameWindow.requirejs.config({ baseUrl: "" });
          frameWindow.requirejs(["index"]);
        };
        frameWindow.document.head.appendChild(loader);`,
      errors: [expect.stringContaining(`Module name "uxp" has not been loaded yet`)],
      panelText: null,
    },
    {
      order: "the bootstrap's own order",
      loader: BOOTSTRAP_LOADER,
      errors: [],
      panelText: "Hello from Tesmar DAM!",
    },
  ])(
    "with $order, the panel starts only after the modules",
    async ({ loader, errors, panelText }) => {
      const frame = await startLoaderInFrame("load-order", { loader });
      try {
        await panel.waitForPage(
          `${frame}.pageErrors && (${frame}.pageErrors.length > 0 || ${frame}.document.querySelector("sp-theme > div > *") !== null)`,
        );
        const outcome = await panel.evaluate(`({
        errors: ${frame}.pageErrors,
        panelText: ${frame}.document.querySelector("sp-theme")
          ? (${frame}.document.querySelector("sp-theme sp-heading")?.textContent ?? "")
          : null,
      })`);
        expect(outcome).toEqual({ errors, panelText });
      } finally {
        await panel.evaluate(`document.getElementById("load-order").remove()`);
      }
    },
  );

  it("starts the panel bundle only once the remembered login is in storage", async () => {
    const frame = await startLoaderInFrame("held-login", {
      loader: BOOTSTRAP_LOADER,
      rememberedLogin: `{ connected: new Promise((resolve) => (frameWindow.releaseLogin = resolve)) }`,
    });
    try {
      await panel.waitForPage(
        `${frame}.requirejs !== undefined && ${frame}.requirejs.defined("uxp") && ${frame}.customElements.get("sp-theme") !== undefined`,
      );
      expect(await panel.evaluate(`${frame}.document.querySelector("sp-theme")`)).toBeNull();
      await panel.evaluate(`${frame}.releaseLogin()`);
      await panel.waitForPage(`${frame}.document.querySelector("sp-theme sp-heading") !== null`);
    } finally {
      await panel.evaluate(`document.getElementById("held-login").remove()`);
    }
  });

  it.each([
    {
      how: "a click on a link",
      url: "https://example.com/clicked",
      act: async (url) => {
        const { x, y } = await panel.evaluate(`(() => {
          const link = document.createElement("a");
          link.id = "outside-link";
          link.href = "${url}";
          link.textContent = "Release notes";
          link.style.cssText = "position: fixed; top: 0; left: 0; padding: 8px; z-index: 100; background: white";
          document.body.appendChild(link);
          const box = link.getBoundingClientRect();
          return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
        })()`);
        const { Input } = await panel.page();
        for (const type of ["mousePressed", "mouseReleased"]) {
          await Input.dispatchMouseEvent({ type, x, y, button: "left", clickCount: 1 });
        }
      },
    },
    {
      how: "an assignment to window.location",
      url: "https://example.com/assigned",
      act: (url) => panel.evaluate(`window.location = "${url}"; true`),
    },
  ])(
    "keeps the page in the view after $how, handing the address to the system",
    async ({ url, act }) => {
      await panel.evaluate(`window.stillThisPage = "${url}"`);
      await act(url);
      // The filter hands the address over while it refuses the navigation.
      await waitFor(() => opener.opened().includes(url), { what: `${url} handed to the system` });
      expect(await panel.evaluate(`[location.href, window.stillThisPage]`)).toEqual([
        PAGE_URL,
        url,
      ]);
      await panel.evaluate(`document.getElementById("outside-link")?.remove()`);
    },
  );

  it("writes page console messages to the program log with their source and line", async () => {
    await panel.evaluate(
      `require("photoshop").action.addNotificationListener(["layersChanged"], () => {})`,
    );
    await panel.evaluate(`\nconsole.error("lost the asset list");\n//# sourceURL=assetlist.js`);

    const warnLine = lineOf("photoshop/photoshop.js", `console.warn("addNotificationListener`);
    const expected = [
      new RegExp(
        `addNotificationListener currently only supports backgroundSaveCompleted\\. \\(qrc:/+pswebview/photoshop/photoshop\\.js:${warnLine}\\)$`,
      ),
      /lost the asset list \(assetlist\.js:2\)$/,
    ];
    for (const entry of expected) {
      await waitFor(() => panel.logMessages().some((message) => entry.test(message)), {
        what: `log entry ${entry}`,
      });
    }
  });

  it("reaches the sync agent and the asset server, which send no CORS headers", async () => {
    const { damUrl, control } = simulator;
    const versionAnswer = await fetch("http://127.0.0.1:3001/api/v1/info/version");
    expect(versionAnswer.headers.get("access-control-allow-origin")).toBeNull();

    const answers = await panel.evaluate(`(async () => {
      const damUrl = ${JSON.stringify(damUrl)};
      const version = await (await fetch("http://127.0.0.1:3001/api/v1/info/version")).json();
      const login = await (
        await fetch("http://127.0.0.1:3001/api/v1/sessions/dam", {
          method: "POST",
          headers: {
            "Content-Type": "application/json",
            Authorization: "\\"account_key='undefined'\\"",
            "X-DAMURL": damUrl,
            "X-QZCLIENT": "undefined",
          },
          body: JSON.stringify({ login: "alice", password: "tesmar", url: damUrl }),
        })
      ).json();
      const projects = await (
        await fetch(damUrl + "/api/projects?limit=0&offset=0&order=asc&sort=name", {
          headers: {
            "Content-Type": "application/json",
            Authorization: "\\"account_key='" + login.data.account_key + "'\\"",
          },
        })
      ).json();
      return { version, login: login.status, projects: projects.results.map((p) => p.id) };
    })()`);
    expect(answers).toEqual({
      version: { status: "success", data: expect.objectContaining({ version: "2022.2.1" }) },
      login: "success",
      projects: ["aurora", "harbor", "nimbus"],
    });

    const [login] = control.requests({
      service: "agent",
      method: "POST",
      path: "/api/v1/sessions/dam",
    });
    expect(login.headers).toMatchObject({
      "content-type": "application/json",
      authorization: `"account_key='undefined'"`,
      "x-qzclient": "undefined",
    });
  });
});
