// The page's scripts in two parts: the build's split on a small set of modules (each shared module
// runs once, in the first part, and the later part uses that same instance; a module loaded on
// demand stays so; the later entry's modules are stand-ins in the first part), and the real page,
// which asks for the later parts only once the panel's first screen is painted.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import vm from "node:vm";
import * as esbuild from "esbuild";
import { buildInTwoParts } from "../../scripts/two-part-build.mjs";
import { startPanel } from "./harness/panelprocess.mjs";
import { startFakeHost } from "./harness/fakehost.mjs";
import { ensureNetworkLink } from "./harness/networklink.mjs";

// Written as ES modules of a package of type "module", as the panel is.
const MODULES = {
  "package.json": `{ "type": "module" }`,
  "first.js": `
    import { counter, loadLazy } from "./shared.js";
    import { Screen, loadLazyLater } from "./screen.js";
    import greet from "./greeting.js";
    import "./legacy.cjs";
    globalThis.firstPart = { Screen, loadLazy, loadLazyLater, counter, greet };`,
  "shared.js": `
    export const counter = { runs: 0 };
    counter.runs += 1;
    log.push("shared");
    export const loadLazy = () => import("./lazy.js");`,
  "greeting.js": `
    export default function greet() { return "hello"; }
    export const unusedByTheLaterPart = "unused";
    log.push("greeting");`,
  "legacy.cjs": `log.push("legacy"); module.exports = { kind: "commonjs" };`,
  "lazy.js": `log.push("lazy"); export const lazyValue = 42;`,
  "screen.js": `
    import { counter } from "./shared.js";
    import greet from "./greeting.js";
    import legacy from "./legacy.cjs";
    export function Screen() {
      return { counter, greeting: greet(), legacy: legacy.kind, marker: "only-in-the-later-part" };
    }
    export const loadLazyLater = () => import("./lazy.js");`,
  "later.js": `export { Screen, loadLazyLater } from "./screen.js";`,
  "standin.js": `
    let arrived = null;
    export function arrive(exports) { arrived = exports; }
    export function laterExport(name) { return (...args) => arrived[name](...args); }`,
};

describe("the build in two parts, on a small set of modules", () => {
  let first;
  let later;
  const page = vm.createContext({ log: [] });

  beforeAll(async () => {
    const folder = mkdtempSync(path.join(os.tmpdir(), "page-parts-"));
    for (const [name, text] of Object.entries(MODULES)) {
      writeFileSync(path.join(folder, name), text);
    }
    await buildInTwoParts(esbuild, {
      options: {
        absWorkingDir: folder,
        bundle: true,
        format: "iife",
        target: ["chrome87"],
        logLevel: "silent",
      },
      first: { entry: path.join(folder, "first.js"), outfile: path.join(folder, "out/first.js") },
      later: { entry: path.join(folder, "later.js"), outfile: path.join(folder, "out/later.js") },
      registry: "PageParts",
      standIn: path.join(folder, "standin.js"),
    });
    first = readFileSync(path.join(folder, "out/first.js"), "utf8");
    later = readFileSync(path.join(folder, "out/later.js"), "utf8");
  });

  it("leaves the later entry's own modules out of the first part", () => {
    expect(first).not.toContain("only-in-the-later-part");
    expect(later).toContain("only-in-the-later-part");
  });

  it("runs each shared module once, and the later part uses the first part's instances", async () => {
    vm.runInContext(first, page);
    expect(page.log).toEqual(["shared", "greeting", "legacy"]);
    vm.runInContext(later, page);
    expect(page.log).toEqual(["shared", "greeting", "legacy"]);

    const shown = page.firstPart.Screen();
    expect(shown.counter).toBe(page.firstPart.counter);
    expect(shown.counter.runs).toBe(1);
    expect(shown.greeting).toBe("hello");
    expect(shown.legacy).toBe("commonjs");
  });

  it("keeps a module loaded on demand so, with one instance for both parts", async () => {
    expect(page.log).not.toContain("lazy");
    const viaLater = await page.firstPart.loadLazyLater();
    const viaFirst = await page.firstPart.loadLazy();
    expect(viaLater.lazyValue).toBe(42);
    expect(viaFirst.lazyValue).toBe(42);
    expect(page.log.filter((entry) => entry === "lazy")).toHaveLength(1);
  });
});

describe("the page's parts in the real program", () => {
  let host;
  let panel;

  beforeAll(async () => {
    // Online, as on a desktop: offline, the page draws nothing ahead of the panel.
    ensureNetworkLink();
    host = startFakeHost();
    panel = await startPanel({ firstHostLine: host.identityLine() });
  });

  afterAll(async () => {
    await panel?.stop();
    await host?.kill();
  });

  it("asks for the later parts only once the panel's first screen is painted, and then defines every element", async () => {
    await panel.waitForPage(`customElements.get("sp-picker") !== undefined`);
    const timing = await panel.evaluate(`(() => {
      const startOf = (name) => performance.getEntriesByName(name)[0].startTime;
      return {
        painted: startOf("first-contentful-paint"),
        // The welcome drawn with the page gave way to the panel's own.
        handedOver: startOf("first screen handed over"),
        asked: startOf("later parts asked for"),
        welcome: document.querySelector('[data-screen="welcome"]') !== null,
        undefinedKitElements: ["sp-button-group", "sp-action-button", "sp-picker", "sp-menu",
          "sp-menu-item", "sp-link", "sp-divider"].filter((name) => !customElements.get(name)),
      };
    })()`);
    expect(timing.welcome).toBe(true);
    expect(timing.handedOver).toBeGreaterThanOrEqual(timing.painted);
    expect(timing.asked).toBeGreaterThan(timing.handedOver);
    expect(timing.undefinedKitElements).toEqual([]);
    await panel.waitForPage(`requirejs.defined("index-later")`);
    expect(panel.pageExceptions).toEqual([]);
  });
});
