// The fault matrix: every request of a user's journey through the panel (login, project lists,
// collections, folders, recent assets, the asset view, the save-to-upload round trip, resolve,
// revert, workspace creation) meets each fault that applies to it, in the real window against the
// simulator, and each cell checks what the user sees: a notice that names what failed and offers
// a way on (which then works), the login with a line saying the session expired, or, for a
// transfer, a wait with a busy sign that Back can leave. A request that changes the agent's state
// is never given up as failed because it is slow: the view waits, says once the answer is late
// that it is not known yet, and then shows what the agent did, which the cell checks against the
// simulator's state. Never a blank view, a raw object, an endless wait, or an empty list standing
// for a failure. The matrix is printed as a table.
//
// The whole matrix is long: `make test` runs one request per screen against every fault, and
// `FAULT_MATRIX=full` (as `make soak` sets it) runs every row.
import { appendFileSync, mkdtempSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { afterAll, afterEach, beforeAll, describe, expect, it } from "vitest";
import { startSimulator } from "../../simulator/simulator.mjs";
import { startXvfb } from "./harness/xvfb.mjs";
import { startPanel } from "./harness/panelprocess.mjs";
import { PanelSession, screenSelector } from "./harness/panelflows.mjs";
import { ensureNetworkLink } from "./harness/networklink.mjs";
import { waitForOpenRequest } from "./harness/assetview.mjs";
import { waitFor } from "./harness/wait.mjs";

const FULL = process.env.FAULT_MATRIX === "full";

// The panel's bound on requests that are not file transfers, shortened for the test through the
// setting the panel reads from local storage; a slow answer comes well after it.
const TIME_LIMIT_MS = 4000;
const SLOW_DELAY_MS = 12000;
const SETTLE_MS = 15000; // beyond the bound: how long a cell waits for what the user must see

const FAULTS = ["refused", "slow", "non-json", "empty", "status-500", "expired"];

const STREAM = "//aurora_stream/vehicles/main";
const HERO = `${STREAM}/hero_car.blend`;
const WHEEL = `${STREAM}/models/wheel.blend`;
const NO_WORKSPACE_STREAM = "//aurora_stream/environments/main";

const FAILURE = "[data-failure]";
const BUSY = "[data-busy]";
// What a wait on a change at the agent says once the answer is late.
const LATE = /has not answered yet|has not yet said/;
const WAY_ON = "sp-button, button, sp-link, a, sp-action-button";
// What a raw object, an error page or an engine error looks like when shown as text.
const RAW = /\[object \w+\]|\{"|<\/?html|TypeError|Failed to fetch|undefined/;

// The journey's places; each step starts where the one before it ended.
const steps = {
  // A click on a file of the folder listed, which opens it in the asset view.
  pickFile(j, name) {
    return j.session.clickWhenShown('[data-section="listing"] [data-row="file"] sp-text', {
      text: name,
    });
  },
  async logIn(j) {
    await j.session.submitLogin(j.simulator.demoLogin);
    await j.session.waitForScreen("projects");
    await j.panel.waitForPage(`document.querySelector('[data-block="recent-assets"]') !== null`);
  },
  async project(j) {
    await steps.logIn(j);
    await j.session.clickWhenShown('[data-section="projects"] [data-index]', {
      text: "Aurora Racing",
    });
    await j.session.waitForElement("#collection-div", { text: "vehicles" });
  },
  async collection(j, name = "vehicles") {
    await steps.project(j);
    await j.session.clickWhenShown("#collection-div", { text: name });
    await j.session.waitForElement('[data-section="listing"] [data-row]');
  },
  // The asset view of a file of vehicles, opened in the host (the test plays Blender).
  async asset(j, depotPath = HERO) {
    const [folder, name] = splitPath(depotPath.slice(STREAM.length + 1));
    await steps.collection(j);
    if (folder)
      await j.session.clickWhenShown('[data-section="listing"] [data-row="folder"]', {
        text: folder,
      });
    await steps.pickFile(j, name);
    await j.session.waitForScreen("asset");
    j.localPath = await waitForOpenRequest(j.panel);
    j.panel.sendLine(`f${j.localPath}\n`);
    await waitFor(
      () =>
        j.panel.evaluate(
          `require("photoshop").app.activeDocument.path === ${JSON.stringify(j.localPath)}`,
        ),
      { what: "the host's document" },
    );
    // The view settles: its version list is in.
    await j.panel.waitForPage(`document.querySelector("[data-version-row]") !== null`);
  },
  save(j) {
    appendFileSync(j.localPath, Buffer.from(`saved at ${Date.now()}\n`));
    j.panel.sendLine(`s${j.localPath}\n`);
  },
  async uploadPrompt(j) {
    await steps.asset(j, WHEEL);
    steps.save(j);
    await j.waitForText("Upload your changes");
  },
  async resolvePrompt(j) {
    await steps.uploadPrompt(j);
    j.control.otherUserSubmits(WHEEL, { user: "bob" });
    await j.clickButton("Upload");
    await j.waitForText("Outdated");
  },
  async workspacePrompt(j) {
    await steps.collection(j, "environments");
    await steps.pickFile(j, "track.blend");
    await j.session.waitForScreen("asset");
    await j.waitForText("Choose a location to download the file.");
  },
};

function splitPath(relative) {
  const at = relative.lastIndexOf("/");
  return at < 0 ? [null, relative] : [relative.slice(0, at).split("/")[0], relative.slice(at + 1)];
}

// One row per request: where the journey must be first (`place`), what sends the request
// (`send`), the request as the simulator sees it, and a pattern for what the notice must name.
// `slice`: the row stands for its screen in `make test`. `outcomes` overrides a cell's expectation;
// `requestsWhileWaiting`: how many of the request a slow cell may see (one unless said).
const ROWS = [
  {
    name: "login",
    screen: "login",
    slice: true,
    request: { service: "agent", method: "POST", path: "/api/v1/sessions/dam" },
    place: async () => {},
    send: (j) => j.session.submitLogin(j.simulator.demoLogin),
    names: /log(ging)? ?in/i,
    outcomes: { refused: "install", expired: "failure" },
  },
  {
    name: "my projects",
    screen: "projects",
    slice: true,
    request: { service: "agent", method: "GET", path: "/api/v1/dam/projects" },
    place: async () => {},
    send: (j) => j.session.submitLogin(j.simulator.demoLogin),
    names: /projects/i,
    // Below the recent assets, at 600 x 400: the line must not be cut off at the bottom edge.
    inView: true,
  },
  {
    name: "recent assets",
    screen: "projects",
    request: { service: "dam", method: "POST", path: "/api/search" },
    place: async () => {},
    send: (j) => j.session.submitLogin(j.simulator.demoLogin),
    names: /recent assets/i,
  },
  {
    name: "all projects",
    screen: "projects",
    request: { service: "dam", method: "GET", path: "/api/projects", query: { search_term: null } },
    place: steps.logIn,
    send: async (j) => {
      await j.session.clickWhenShown("sp-picker");
      await j.panel.waitForPage(
        `document.querySelector("sp-picker").shadowRoot.querySelector("sp-menu") !== null`,
      );
      await new Promise((resolve) => setTimeout(resolve, 500));
      await j.session.clickWhenShown('sp-menu-item[value="all"]');
    },
    names: /projects/i,
  },
  {
    name: "project search",
    screen: "projects",
    request: {
      service: "dam",
      method: "GET",
      path: "/api/projects",
      query: { search_term: "nim" },
    },
    place: steps.logIn,
    send: (j) => j.session.type('sp-textfield[placeholder="Search"]', "nim"),
    names: /projects/i,
  },
  {
    // Asked again when a project opens: a slow or garbled answer is a line above the screen,
    // which stays; only a refused connection is the install screen.
    name: "version check",
    screen: "project",
    request: { service: "agent", method: "GET", path: "/api/v1/info/version" },
    place: steps.logIn,
    send: (j) =>
      j.session.clickWhenShown('[data-section="projects"] [data-index]', { text: "Aurora Racing" }),
    names: /Tesmar Sync is not answering/,
    stays: "projects",
    outcomes: { refused: "install", slow: "gives-up", expired: "failure" },
  },
  {
    name: "collections",
    screen: "project",
    slice: true,
    request: { service: "agent", method: "GET", path: "/api/v1/dam/project/aurora/repositories" },
    place: steps.logIn,
    send: (j) =>
      j.session.clickWhenShown('[data-section="projects"] [data-index]', { text: "Aurora Racing" }),
    names: /collections/i,
  },
  {
    name: "recent asset open",
    screen: "projects",
    request: { service: "agent", method: "GET", path: "/api/v1/dam/project/aurora/repositories" },
    place: steps.logIn,
    send: (j) =>
      j.session.clickWhenShown('[data-block="recent-assets"] [data-row="file"]', {
        text: "hero_car.blend",
      }),
    names: /hero_car\.blend/,
  },
  {
    name: "folder listing",
    screen: "collection",
    slice: true,
    request: { service: "dam", method: "GET", path: "/api/qz/tree" },
    place: steps.project,
    send: (j) => j.session.clickWhenShown("#collection-div", { text: "vehicles" }),
    names: /folder|listed/i,
  },
  {
    name: "changed files",
    screen: "collection",
    request: { service: "bridge", method: "GET", path: "/api/v1/opened" },
    place: steps.project,
    send: (j) => j.session.clickWhenShown("#collection-div", { text: "vehicles" }),
    names: /changed files/i,
  },
  {
    name: "download",
    screen: "asset",
    slice: true,
    transfer: true,
    request: { service: "agent", method: "POST", path: "/api/v1/workspace/sync" },
    place: steps.collection,
    send: (j) => steps.pickFile(j, "hero_car.blend"),
    names: /download/i,
  },
  {
    name: "watch",
    screen: "asset",
    slice: true,
    effect: true,
    request: { service: "watcher", method: "POST", path: "/api/v1/watch" },
    place: steps.collection,
    send: (j) => steps.pickFile(j, "hero_car.blend"),
    names: /watch this file/,
    // The agent watches the workspace once the late answer is in, and the view says nothing more.
    carriedOut: async (j) => {
      await j.waitForNoBusySign();
      expect(j.ownWorkspace().watched, "the agent watches").toBe(true);
    },
  },
  {
    name: "version list",
    screen: "asset",
    request: { service: "dam", method: "GET", path: "/api/qz/commits" },
    // Asked on opening and again once the host has the file (it may bring new versions).
    requestsWhileWaiting: 2,
    place: steps.collection,
    send: (j) => steps.pickFile(j, "hero_car.blend"),
    names: /versions/i,
  },
  {
    name: "status after a save",
    screen: "versions",
    request: { service: "bridge", method: "POST", path: "/api/v1/fstat" },
    place: (j) => steps.asset(j, WHEEL),
    send: steps.save,
    names: /Tesmar Sync could not be asked/i,
  },
  {
    name: "lock",
    screen: "versions",
    effect: true,
    request: { service: "bridge", method: "POST", path: "/api/v1/lock" },
    place: (j) => steps.asset(j, WHEEL),
    send: steps.save,
    names: /lock/i,
    // Locked at the agent, and offered for upload, which then goes through.
    carriedOut: async (j) => {
      await j.waitForText("Upload your changes");
      expect(j.ownWorkspace().opened.get(WHEEL)?.locked, "locked at the agent").toBe(true);
      await j.clickButton("Upload");
      await j.waitForText("Changes uploaded successfully.");
      expect(j.ownWorkspace().opened.has(WHEEL), "the change was submitted").toBe(false);
    },
  },
  {
    name: "upload",
    screen: "versions",
    slice: true,
    transfer: true,
    request: { service: "agent", method: "POST", path: "/api/v1/workspace/submit" },
    place: steps.uploadPrompt,
    send: (j) => j.clickButton("Upload"),
    names: /upload/i,
  },
  {
    name: "resolve",
    screen: "versions",
    effect: true,
    request: { service: "agent", method: "POST", path: "/api/v1/workspace/resolve" },
    place: steps.resolvePrompt,
    send: (j) => j.clickButton("Keep my version"),
    names: /resolve|version/i,
    // Resolved at the agent (the newest version is the one the change builds on), and the upload
    // is offered again.
    carriedOut: async (j) => {
      await j.waitForText("Upload your changes");
      const { have } = j.ownWorkspace();
      expect(have.get(WHEEL), "resolved").toBe(j.simulator.world.depot.headRev(WHEEL));
    },
  },
  {
    name: "revert",
    screen: "versions",
    effect: true,
    request: { service: "agent", method: "POST", path: "/api/v1/workspace/revert" },
    place: steps.uploadPrompt,
    send: async (j) => {
      await j.clickButton("Revert");
      await j.waitForText("Are you sure you want to revert all changes?.");
      await j.clickButton("Revert");
    },
    names: /revert/i,
    // Reverted at the agent, and the view idle again, without a failure.
    carriedOut: async (j) => {
      await j.waitForNoBusySign();
      expect(j.ownWorkspace().opened.has(WHEEL), "reverted").toBe(false);
    },
  },
  {
    name: "workspace creation",
    screen: "workspace",
    slice: true,
    request: { service: "bridge", method: "PUT", path: "/api/v1/workspace" },
    place: steps.workspacePrompt,
    send: (j) => j.chooseFolder(mkdtempSync(path.join(os.tmpdir(), "fault workspace "))),
    names: /workspace/i,
    effect: true,
    // The user leaves while the creation waits and opens the file again: the view waits for the
    // same creation instead of offering to make another.
    whileWaiting: async (j) => {
      await j.session.click("#back-button");
      await j.session.waitForScreen("projects");
      await steps.pickFile(j, "track.blend");
      await j.session.waitForScreen("asset");
      await j.waitForText("Creating the workspace...");
    },
    // One workspace made, and the file downloaded into it and opened.
    carriedOut: async (j) => {
      await waitForOpenRequest(j.panel);
      expect(j.workspacesOf(NO_WORKSPACE_STREAM), "one workspace").toHaveLength(1);
    },
  },
];

// The agent's faults stop at the sync agent; the login's session kinds do not change with them.
function expectedOutcome(row, fault) {
  if (row.outcomes?.[fault]) return row.outcomes[fault];
  if (fault === "expired") return "expired";
  if (fault === "slow") {
    if (row.effect) return "carried-out";
    return row.transfer ? "waits" : "gives-up";
  }
  return "failure";
}

const results = new Map(); // row name -> fault -> "pass" | "FAIL"

function printMatrix(rows) {
  const width = Math.max(...rows.map((row) => row.name.length)) + 2;
  const cell = (text) => text.padEnd(12);
  const lines = [
    `${"request".padEnd(width)}${FAULTS.map(cell).join("")}`,
    ...rows.map(
      (row) =>
        `${row.name.padEnd(width)}${FAULTS.map((fault) => cell(results.get(row.name)?.get(fault) ?? "-")).join("")}`,
    ),
  ];
  console.log(`Fault matrix (${FULL ? "full" : "one request per screen"}):\n${lines.join("\n")}`);
}

describe("the fault matrix in the real window", () => {
  const rows = ROWS.filter((row) => FULL || row.slice);
  let simulator;
  let xvfb;
  let ownsNetworkLink;
  const demoWorkspaces = new Set();
  let journey;

  beforeAll(async () => {
    ownsNetworkLink = ensureNetworkLink();
    simulator = await startSimulator({ damPort: 0 });
    for (const name of simulator.world.workspaces.byName.keys()) demoWorkspaces.add(name);
    xvfb = await startXvfb();
  });
  afterAll(async () => {
    printMatrix(rows);
    await journey?.stop();
    await xvfb?.stop();
    await simulator?.close();
  });
  afterEach(async () => {
    await journey?.stop();
    journey = null;
  });

  // A fresh panel at 600 x 400, past the welcome screen, with the short bound set. Each has a
  // profile of its own: one still ending must not hold the next one's storage.
  async function startJourney() {
    const home = mkdtempSync(path.join(os.tmpdir(), "dampanel-home-"));
    const panel = await startPanel({ display: xvfb.display, env: { HOME: home } });
    journey = new Journey(new PanelSession({ simulator, xvfb, panel, ownsNetworkLink }));
    const { session } = journey;
    await session.waitForScreen("welcome");
    await session.resize({ width: 600, height: 400 });
    await panel.evaluate(`localStorage.setItem("request_time_limit_ms", "${TIME_LIMIT_MS}")`);
    await session.passWelcome();
  }

  // The simulator as the next cell needs it: no faults, no slow answer still to come, no change
  // or workspace left behind by this one.
  async function tidy(row, fault) {
    simulator.control.clearFaults();
    if (fault === "slow") {
      const { service, method, path: requestPath } = row.request;
      await waitFor(
        () =>
          simulator.control
            .requests({ service, method, path: requestPath })
            .every((request) => request.statusCode !== null),
        { timeout: SLOW_DELAY_MS + 5000, what: "the slow answers to be sent" },
      );
    }
    const { workspaces } = simulator.world;
    for (const name of [...workspaces.byName.keys()]) {
      if (!demoWorkspaces.has(name)) workspaces.byName.delete(name);
    }
    const own = workspaces.get("alice-aurora-vehicles-ws");
    for (const depotPath of [...own.opened.keys()]) workspaces.revert(own, [depotPath]);
    simulator.control.clearRequests();
  }

  describe.each(rows)("$name", (row) => {
    it.each(FAULTS.filter((fault) => expectedOutcome(row, fault) !== null))(
      `${row.name} × %s`,
      async (fault) => {
        const outcome = expectedOutcome(row, fault);
        results.set(row.name, results.get(row.name) ?? new Map());
        results.get(row.name).set(fault, "FAIL");
        try {
          await startJourney();
          await row.place(journey);
          simulator.control.clearRequests();
          simulator.control.addFault({
            ...row.request,
            kind: fault,
            ...(fault === "slow" && { delayMs: SLOW_DELAY_MS }),
          });
          await journey.watchForBusySign();
          await row.send(journey);
          await journey.expectOutcome(outcome, row, fault);
          results.get(row.name).set(fault, "pass");
        } finally {
          await tidy(row, fault);
        }
      },
      120000,
    );
  });
});

// One run of the panel through the journey, with what a cell checks.
class Journey {
  constructor(session) {
    this.session = session;
    this.panel = session.panel;
    this.simulator = session.simulator;
    this.control = session.control;
  }

  clickButton(text) {
    return this.session.clickWhenShown("sp-button, button", { text });
  }

  // alice's workspace of the vehicles collection, as the agent holds it.
  ownWorkspace() {
    return this.simulator.world.workspaces.get("alice-aurora-vehicles-ws");
  }

  workspacesOf(stream) {
    return this.simulator.world.workspaces.ownedBy("alice", stream);
  }

  waitForNoBusySign() {
    return this.panel.waitForPage(
      `document.querySelector(${JSON.stringify(BUSY)}) === null`,
      SETTLE_MS,
    );
  }

  pageText() {
    return this.panel.evaluate(`document.querySelector("sp-theme")?.innerText ?? ""`);
  }

  waitForText(text, timeout = 20000) {
    return waitFor(async () => (await this.pageText()).includes(text), {
      timeout,
      what: `"${text}" in the panel`,
    });
  }

  // From now on the page remembers whether a busy sign showed at any moment.
  watchForBusySign() {
    return this.panel.evaluate(`(() => {
      window.sawBusySign = false;
      clearInterval(window.busyWatch);
      window.busyWatch = setInterval(() => {
        if (document.querySelector(${JSON.stringify(BUSY)})) window.sawBusySign = true;
      }, 20);
    })()`);
  }

  // The shown failure notices: their text and whether each offers a way on.
  failureNotices() {
    return this.panel.evaluate(`[...document.querySelectorAll(${JSON.stringify(FAILURE)})]
      .filter((notice) => notice.getClientRects().length > 0)
      .map((notice) => ({
        text: notice.innerText,
        wayOn: notice.querySelector(${JSON.stringify(WAY_ON)}) !== null ||
          notice.closest('${screenSelector("login")}') !== null,
      }))`);
  }

  // What the user sees of the cell, the notice (or the busy sign) scrolled into view.
  async screenshot(row, fault) {
    const name = `fault-${row.name.replace(/\W+/g, "-")}-${fault}-600x400`;
    await this.panel.evaluate(`(() => {
      const shown = [...document.querySelectorAll(${JSON.stringify(`${FAILURE}, ${BUSY}`)})]
        .find((element) => element.getClientRects().length > 0);
      if (shown) shown.scrollIntoView({ block: "center" });
    })()`);
    await this.panel.evaluate(
      "new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 100)))",
    );
    await this.panel.screenshotPage(name);
  }

  async expectNothingRaw() {
    const text = await this.pageText();
    expect(text.trim().length, "the panel shows something").toBeGreaterThan(0);
    expect(text).not.toMatch(RAW);
    expect(this.panel.pageExceptions).toEqual([]);
  }

  async expectOutcome(outcome, row, fault) {
    if (outcome === "install") {
      await this.session.waitForScreen("install", SETTLE_MS);
      await this.expectNothingRaw();
      return;
    }
    if (outcome === "expired") {
      await this.session.waitForScreen("login", SETTLE_MS);
      await this.session.waitForElement(FAILURE, { text: "expired", timeout: SETTLE_MS });
      const fields = await this.panel.evaluate(
        `[...document.querySelectorAll('${screenSelector("login")} sp-textfield')].map((f) => f.value)`,
      );
      const { url, user } = this.simulator.demoLogin;
      expect(fields.slice(0, 2)).toEqual([url, user]);
      await this.screenshot(row, fault);
      await this.expectNothingRaw();
      return;
    }
    if (outcome === "carried-out") {
      await this.panel.waitForPage(`document.querySelector(${JSON.stringify(BUSY)}) !== null`);
      // Past the bound, counted from when the request went (a lock goes after the first status try).
      await waitFor(() => this.control.requests(row.request).length > 0, {
        timeout: SETTLE_MS,
        what: `the ${row.name} request`,
      });
      await new Promise((resolve) => setTimeout(resolve, TIME_LIMIT_MS + 2000));
      expect(await this.failureNotices(), "nothing said to have failed").toEqual([]);
      expect(await this.pageText()).toMatch(LATE);
      await this.screenshot(row, fault);
      await row.whileWaiting?.(this);
      // The agent carries it out when its answer goes, and the view shows what it did.
      await waitFor(
        () => this.control.requests(row.request).every((request) => request.statusCode !== null),
        { timeout: SLOW_DELAY_MS + 5000, what: "the slow answer" },
      );
      await row.carriedOut(this);
      expect(await this.failureNotices(), "nothing said to have failed").toEqual([]);
      expect(this.control.requests(row.request), "sent once").toHaveLength(1);
      await this.expectNothingRaw();
      return;
    }
    if (outcome === "waits") {
      await this.panel.waitForPage(`document.querySelector(${JSON.stringify(BUSY)}) !== null`);
      await new Promise((resolve) => setTimeout(resolve, TIME_LIMIT_MS + 2000));
      expect(
        await this.panel.evaluate(`document.querySelector(${JSON.stringify(BUSY)}) !== null`),
        "still waiting",
      ).toBe(true);
      expect(await this.failureNotices()).toEqual([]);
      await this.screenshot(row, fault);
      await this.session.click("#back-button");
      await this.session.waitForScreen("projects");
      await this.expectNothingRaw();
      return;
    }
    // A failure, at once or after the bound: one notice that names it, with a way on.
    const notices = await waitFor(
      async () => {
        const shown = await this.failureNotices();
        return shown.length > 0 && shown;
      },
      { timeout: SETTLE_MS, what: `a notice of the failed ${row.name}` },
    );
    expect(
      notices.some((notice) => row.names.test(notice.text)),
      JSON.stringify(notices),
    ).toBe(true);
    expect(
      notices.every((notice) => notice.wayOn),
      "a way on",
    ).toBe(true);
    if (row.stays) await this.session.waitForScreen(row.stays);
    if (row.inView) {
      // Once the view has settled (a frame or two after it moved), the line is whole on screen.
      const cutOff = `[...document.querySelectorAll(${JSON.stringify(FAILURE)})]
        .map((notice) => notice.getBoundingClientRect())
        .some((box) => box.top < 0 || box.bottom > window.innerHeight)`;
      await waitFor(async () => !(await this.panel.evaluate(cutOff)), {
        timeout: 2000,
        what: "the failure line whole on screen",
      });
    }
    if (outcome === "gives-up") {
      expect(await this.panel.evaluate("window.sawBusySign"), "a busy sign while waiting").toBe(
        true,
      );
      const asked = this.control.requests(row.request);
      expect(asked.length, "requests sent while waiting").toBeLessThanOrEqual(
        row.requestsWhileWaiting ?? 1,
      );
    }
    await this.screenshot(row, fault);
    await this.expectNothingRaw();
    // The way on works once the fault is gone: the notice goes.
    this.control.clearFaults();
    const wayOn = await this.panel.evaluate(`(() => {
      const notice = document.querySelector(${JSON.stringify(FAILURE)});
      const control = notice.querySelector(${JSON.stringify(WAY_ON)});
      if (!control) return null;
      control.setAttribute("data-way-on", "");
      return control.textContent.trim();
    })()`);
    if (wayOn !== null) {
      await this.session.click("[data-way-on]");
      await this.panel.waitForPage(
        `![...document.querySelectorAll(${JSON.stringify(FAILURE)})].some((n) => n.getClientRects().length > 0)`,
        SETTLE_MS,
      );
    }
  }

  // Chooses the folder in the system's folder chooser, which the click on the prompt opens.
  async chooseFolder(folder) {
    const chooserWindow = () => {
      try {
        return this.panel
          .x11("xdotool", "search", "--onlyvisible", "--name", "^Find Directory$")
          .trim();
      } catch {
        return null; // no such window yet
      }
    };
    // While the modal chooser runs the engine answers nothing: press, then drive the chooser.
    const pressed = this.session.clickButton("Choose download location");
    const chooser = await waitFor(chooserWindow, { what: "the folder chooser" });
    this.panel.x11("xdotool", "windowfocus", "--sync", chooser);
    this.panel.x11("xdotool", "type", "--delay", "5", folder);
    this.panel.x11("xdotool", "key", "Return");
    await pressed;
  }

  async stop() {
    await this.panel.stop();
  }
}
