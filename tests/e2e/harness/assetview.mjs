// Brings the real panel in the real window to the asset view of one file, as a person who logged
// in and picked it would see it, and drives it as that person does: real clicks on what is shown,
// host lines from the test acting as Blender, open requests read from the program's stdout.
import path from "node:path";
import * as esbuild from "esbuild";
import { repoRoot } from "./paths.mjs";
import { waitFor } from "./wait.mjs";
import { clickPointExpression } from "./clickpoint.mjs";
import { loginHeaders, sessionHeaders } from "../../../panel/api/headers.js";

// Logs in through the sync agent, as the login view does, and gives the store's login fields.
export async function agentLogin(simulator, user = "alice", password = "tesmar") {
  const answer = await fetch(`${simulator.agentUrls.agent}/sessions/dam`, {
    method: "POST",
    headers: loginHeaders(simulator.damUrl),
    body: JSON.stringify({ login: user, password, url: simulator.damUrl }),
  }).then((response) => response.json());
  if (answer.status !== "success") throw new Error(`login failed: ${JSON.stringify(answer)}`);
  const { account_key, qzport, charset, company } = answer.data;
  return { damUrl: simulator.damUrl, account_key, user, qzport, qzcharset: charset, company };
}

// The asset view with its own store, bundled for the page's engine as the panel bundle is, and
// put in place of the panel's root view. Used where the panel's own way to the asset (login,
// projects browser) is not what the test is about.
let mountScript;
async function assetViewScript() {
  if (mountScript) return mountScript;
  const { outputFiles } = await esbuild.build({
    stdin: {
      contents: `
        import { createRoot } from "react-dom/client";
        import { Provider, useSelector } from "react-redux";
        import { I18nextProvider } from "react-i18next";
        import { createAppStore } from "./store/createAppStore.js";
        import { createInitialState } from "./store/initialState.js";
        import { createI18n } from "./i18n/createI18n.js";
        import { Main } from "./components/asset/Main.jsx";
        // As the panel root does: the asset view only while logged in with a file chosen.
        function AssetScreen() {
          const shown = useSelector((state) => Boolean(state.account_key && state.file));
          return shown ? <Main /> : null;
        }
        window.mountAssetView = (fields) => {
          if (window.unmountAssetView) window.unmountAssetView();
          const theme = document.querySelector("sp-theme");
          for (const child of theme.children) child.style.display = "none";
          const node = document.createElement("div");
          node.style.cssText = "height: 100vh; overflow: auto; padding: 10px 20px; box-sizing: border-box";
          theme.appendChild(node);
          const store = createAppStore({ ...createInitialState(), ...fields });
          window.assetViewStore = store;
          const root = createRoot(node);
          root.render(
            <Provider store={store}>
              <I18nextProvider i18n={createI18n()}><AssetScreen /></I18nextProvider>
            </Provider>,
          );
          window.unmountAssetView = () => {
            root.unmount();
            node.remove();
            window.unmountAssetView = undefined;
          };
        };`,
      loader: "jsx",
      resolveDir: path.join(repoRoot, "panel"),
    },
    bundle: true,
    format: "iife",
    target: ["chrome87"],
    jsx: "automatic",
    external: ["uxp", "photoshop", "os"],
    define: { "process.env.NODE_ENV": '"production"' },
    write: false,
  });
  mountScript = outputFiles[0].text;
  return mountScript;
}

export function unmountAssetView(panel) {
  return panel.evaluate("window.unmountAssetView && window.unmountAssetView()");
}

export async function mountAssetView(panel, fields) {
  await panel.waitForPage("document.querySelector('sp-theme > div') !== null");
  await panel.evaluate(await assetViewScript());
  await panel.evaluate(`mountAssetView(${JSON.stringify(fields)})`);
}

// The store fields of one asset of a collection, as the projects browser dispatches them.
export async function assetFields(simulator, login, { project = "aurora", collection, file }) {
  const headers = sessionHeaders(login);
  const { data } = await fetch(`${simulator.agentUrls.agent}/dam/project/${project}/repositories`, {
    headers,
  }).then((response) => response.json());
  const repository = data.repositories.find((r) => r.name === collection);
  const listing = await fetch(
    `${simulator.damUrl}/api/qz/tree?project_id=${project}&repository_id=${collection}` +
      `&include=all_comments&file_reviews&path=${path.posix.dirname(file).replace(/^\.$/, "")}`,
    { headers: { Authorization: headers.Authorization } },
  ).then((response) => response.json());
  const entry = listing.children.find((child) => child.depot_path === `${repository.path}/${file}`);
  return {
    ...login,
    project_id: project,
    repository_id: collection,
    stream: repository.path,
    stream_creator: repository.created_by,
    workspaces: repository.workspaces,
    qzclient: repository.workspaces[0] ?? "",
    file: entry.depot_path,
    file_name: entry.name,
    tags: entry.tags,
    comments: entry.all_comments,
    head_changelist: entry.ref,
  };
}

// Clicks the middle of the first element that matches, with the pointer, as a person does.
export async function click(panel, selector) {
  const point = await waitFor(
    () => panel.evaluate(clickPointExpression(elementExpression(selector), "center")),
    { what: `something to click: ${JSON.stringify(selector)}` },
  );
  const { Input } = await panel.page();
  for (const type of ["mousePressed", "mouseReleased"]) {
    await Input.dispatchMouseEvent({ type, ...point, button: "left", clickCount: 1 });
  }
}

// A selector is CSS, or { text } for the innermost shown element whose text is exactly that; with
// `last`, the last of several such elements (a button beside a heading of the same text).
function elementExpression(selector) {
  if (typeof selector === "string") return `document.querySelector(${JSON.stringify(selector)})`;
  return `(() => {
    const shown = [...document.querySelectorAll("sp-theme *")].filter((e) =>
      e.offsetParent !== null && e.textContent.trim() === ${JSON.stringify(selector.text)} &&
      ![...e.children].some((child) => child.textContent.trim() === ${JSON.stringify(selector.text)}));
    return ${selector.last ? "shown[shown.length - 1]" : "shown[0]"};
  })()`;
}

export function pageText(panel) {
  return panel.evaluate(`document.querySelector("sp-theme").innerText`);
}

export function waitForText(panel, text, timeout = 20000) {
  return waitFor(async () => (await pageText(panel)).includes(text), {
    timeout,
    what: `"${text}" in the panel`,
  });
}

// The open requests the program wrote to stdout so far.
export function openRequests(panel) {
  return panel.stdout.split("\r\n").filter(Boolean);
}

export function waitForOpenRequest(panel, count = 1) {
  return waitFor(() => openRequests(panel).length >= count && openRequests(panel)[count - 1], {
    what: `open request number ${count}`,
  });
}

// The page as a person sees it at the window's smallest size and at a large one, kept under
// tests/artifacts/ as NAME-600x400.png and NAME-1200x800.png.
export async function screenshotSizes(panel, name) {
  const window = panel.windowId();
  for (const [width, height] of [
    [1200, 800],
    [600, 400],
  ]) {
    panel.x11("xdotool", "windowsize", "--sync", window, String(width), String(height));
    await waitFor(
      () => panel.evaluate(`window.innerWidth === ${width} && window.innerHeight === ${height}`),
      { what: `the window at ${width}x${height}` },
    );
    // One frame for the layout to follow the new size.
    await panel.evaluate(
      "new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 50)))",
    );
    await panel.screenshotPage(`${name}-${width}x${height}`);
  }
}
