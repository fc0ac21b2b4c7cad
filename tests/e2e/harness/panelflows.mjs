// What a person does first in the panel, for end-to-end tests of any screen: the simulator and the
// panel in a real window, clicks and typing through the remote debugging protocol, real key presses
// with xdotool, passing the welcome screen and logging in as the demo user.
//
//   const session = await startPanelSession();       // simulator, X display, panel at 1200 x 800
//                                                    // (size: null keeps the size it opens at)
//   await session.logIn();                           // welcome passed, demo user logged in
//   ...
//   await session.stop();
import { startXvfb } from "./xvfb.mjs";
import { startPanel } from "./panelprocess.mjs";
import { waitFor } from "./wait.mjs";
import { clickPointExpression } from "./clickpoint.mjs";
import { ensureNetworkLink, setNetworkLink } from "./networklink.mjs";
import { startSimulator } from "../../../simulator/simulator.mjs";

// Each screen of the panel carries its name in a data-screen attribute.
export const screenSelector = (name) => `[data-screen="${name}"]`;

export async function startPanelSession({
  simulator: simulatorOptions = { damPort: 0 },
  panel: panelOptions = {},
  xvfb: xvfbOptions = {},
  size = { width: 1200, height: 800 },
  // Desktop services that want the display before the panel starts (the accessibility bus): given
  // the display, they give what the panel's environment needs to find them.
  desktop = async () => ({}),
} = {}) {
  // The panel reaches the sync agent on its fixed ports: run inside a network namespace of your own.
  const ownsNetworkLink = ensureNetworkLink();
  const simulator = await startSimulator(simulatorOptions);
  const xvfb = await startXvfb(xvfbOptions);
  const desktopEnv = await desktop(xvfb.display);
  const panel = await startPanel({
    display: xvfb.display,
    ...panelOptions,
    env: { ...panelOptions.env, ...desktopEnv },
  });
  const session = new PanelSession({ simulator, xvfb, panel, ownsNetworkLink });
  await session.waitForOwnFirstScreen();
  if (size) await session.resize(size);
  return session;
}

export class PanelSession {
  constructor({ simulator, xvfb, panel, ownsNetworkLink, ownsServices = true }) {
    this.simulator = simulator;
    this.xvfb = xvfb;
    this.panel = panel;
    this.ownsNetworkLink = ownsNetworkLink;
    this.ownsServices = ownsServices;
  }

  // One more panel on the same services and display, as a second Blender on the same computer
  // starts one; stopping it ends only that panel.
  async startAnotherPanel(panelOptions = {}) {
    const panel = await startPanel({ display: this.xvfb.display, ...panelOptions });
    const another = new PanelSession({
      simulator: this.simulator,
      xvfb: this.xvfb,
      panel,
      ownsNetworkLink: this.ownsNetworkLink,
      ownsServices: false,
    });
    await another.waitForOwnFirstScreen();
    return another;
  }

  get control() {
    return this.simulator.control;
  }

  // The name of the screen shown now, or null.
  shownScreen() {
    return this.panel.evaluate(
      `document.querySelector("[data-screen]")?.getAttribute("data-screen") ?? null`,
    );
  }

  // The welcome as the panel's scripts drew it, in place of the one the page drew ahead.
  async waitForOwnFirstScreen() {
    await this.waitForScreen("welcome");
    await this.panel.waitForPage(`document.querySelector("[data-first-screen]") === null`);
  }

  waitForScreen(name, timeout = 20000) {
    return this.panel.waitForPage(
      `document.querySelector('${screenSelector(name)}') !== null`,
      timeout,
    );
  }

  // Waits for an element that matches the selector and whose text includes `text`, when given.
  waitForElement(selector, { text, timeout = 20000 } = {}) {
    return this.panel.waitForPage(
      `[...document.querySelectorAll(${JSON.stringify(selector)})].some((element) =>
        ${JSON.stringify(text ?? "")} === "" || element.textContent.includes(${JSON.stringify(text ?? "")}))`,
      timeout,
    );
  }

  // Where a click lands on the first element that matches the selector (and holds `text`).
  async centreOf(selector, { text } = {}) {
    const element = `[...document.querySelectorAll(${JSON.stringify(selector)})].find(
      (candidate) => ${JSON.stringify(text ?? "")} === "" ||
        candidate.textContent.includes(${JSON.stringify(text ?? "")}))`;
    try {
      return await waitFor(() => this.panel.evaluate(clickPointExpression(element)), {
        timeout: 5000,
        what: "a still element",
      });
    } catch {
      throw new Error(`no element ${selector} ${text ? `with "${text}"` : ""} to click`);
    }
  }

  // A real mouse click in the page (never key events through the protocol: they hang the engine).
  async click(selector, options) {
    const { x, y } = await this.centreOf(selector, options);
    const { Input } = await this.panel.page();
    await Input.dispatchMouseEvent({ type: "mouseMoved", x, y });
    for (const type of ["mousePressed", "mouseReleased"]) {
      await Input.dispatchMouseEvent({ type, x, y, button: "left", clickCount: 1 });
    }
  }

  clickButton(text) {
    return this.click("sp-button, button", { text });
  }

  // The same, once such an element shows.
  async clickWhenShown(selector, { text, timeout } = {}) {
    await this.waitForElement(selector, { text, timeout });
    await this.click(selector, { text });
  }

  // Clicks into a text field and types as a keyboard would (one insert per character, so the
  // field hears an input event for each), after selecting what it held.
  async type(selector, text) {
    await this.click(selector);
    await this.panel.evaluate(`(() => {
      const field = document.querySelector(${JSON.stringify(selector)});
      const input = field.shadowRoot ? field.shadowRoot.querySelector("input") : field;
      input.focus();
      input.select();
    })()`);
    const { Input } = await this.panel.page();
    if (text === "") {
      await this.pressKey("BackSpace");
      return;
    }
    for (const character of text) await Input.insertText({ text: character });
  }

  // A real key press in the window (Return, Escape, BackSpace), through the X server.
  async pressKey(key) {
    const window = await waitFor(() => this.panel.windowId(), { what: "the panel's window" });
    this.panel.x11("xdotool", "windowfocus", "--sync", window);
    this.panel.x11("xdotool", "key", "--window", window, key);
  }

  async resize({ width, height }) {
    const window = await waitFor(() => this.panel.windowId(), { what: "the panel's window" });
    this.panel.x11("xdotool", "windowsize", "--sync", window, String(width), String(height));
    await this.panel.waitForPage(
      `window.innerWidth === ${width} && window.innerHeight === ${height}`,
    );
  }

  // Puts the page offline or back online: by taking the tests' own network link down or up, or,
  // on a machine whose links are not the tests' to touch, through the engine's network emulation.
  async setOnline(online) {
    if (this.ownsNetworkLink) {
      setNetworkLink(online);
    } else {
      const { Network } = await this.panel.page();
      await Network.emulateNetworkConditions({
        offline: !online,
        latency: 0,
        downloadThroughput: -1,
        uploadThroughput: -1,
      });
    }
    this.offline = !online;
    await this.panel.waitForPage(`navigator.onLine === ${online}`);
  }

  async passWelcome() {
    await this.waitForScreen("welcome");
    await this.clickButton("Continue");
    await this.waitForScreen("login");
  }

  // Fills in the login form and presses the button.
  async submitLogin({ url, user, password }) {
    await this.type(`${screenSelector("login")} sp-textfield[placeholder="DAM URL"]`, url);
    await this.type(`${screenSelector("login")} sp-textfield[placeholder="User"]`, user);
    await this.type(`${screenSelector("login")} sp-textfield[placeholder="Password"]`, password);
    await this.clickButton("Log in");
  }

  // Passes the welcome screen when it shows and logs in (the demo user unless told otherwise);
  // resolves once the projects browser shows.
  async logIn(login = this.simulator.demoLogin) {
    if ((await this.shownScreen()) === "welcome") await this.passWelcome();
    await this.waitForScreen("login");
    await this.submitLogin(login);
    await this.waitForScreen("projects");
  }

  async stop() {
    // The link is the whole namespace's: a test that ends offline must not leave the next offline.
    if (this.offline && this.ownsNetworkLink) setNetworkLink(true);
    await this.panel?.stop();
    if (!this.ownsServices) return;
    await this.xvfb?.stop();
    await this.simulator?.close();
  }
}
