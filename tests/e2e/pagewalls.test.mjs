// The walls around the page in the real window. The engine runs without same-origin checks (the
// services need not send CORS headers), so the page must not read local files, hold a remote page
// in a frame, run inline script or open windows; what the panel needs (requests with custom
// headers to servers without CORS headers, remote and in-memory pictures) must keep working.
// Each wall is tried twice: with the page's content policy in force, and with the policy bypassed
// through the remote debugging protocol, where the native filters alone must hold.
import http from "node:http";
import { once } from "node:events";
import { mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import CDP from "chrome-remote-interface";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startXvfb } from "./harness/xvfb.mjs";
import { PANEL_SHOWN, startPanel } from "./harness/panelprocess.mjs";
import { recordingSystemOpener } from "./harness/systemopener.mjs";
import { repoRoot } from "./harness/paths.mjs";
import { waitFor } from "./harness/wait.mjs";

const PICTURE = readFileSync(path.join(repoRoot, "resources", "plugin", "icons", "plugin.png"));
const SECRET = "local secret 7f3a";

// A server on the network as an attacker or an asset server would run it: no CORS headers, and a
// record of every request it gets.
async function startRemoteServer() {
  const requests = [];
  const server = http.createServer((request, response) => {
    let body = "";
    request.on("data", (chunk) => (body += chunk));
    request.on("end", () => {
      requests.push({ method: request.method, url: request.url, headers: request.headers, body });
      if (request.url === "/frame") {
        response.writeHead(200, { "Content-Type": "text/html" });
        response.end(
          `<script>new Image().src = "/reached?bridge=" + typeof parent.qt + typeof parent.require;</script>`,
        );
      } else if (request.url === "/remote.js") {
        response.writeHead(200, { "Content-Type": "text/javascript" });
        response.end("window.ranRemoteScript = true;");
      } else if (request.url === "/thumbnail.png") {
        response.writeHead(200, { "Content-Type": "image/png" });
        response.end(PICTURE);
      } else if (request.url === "/echo") {
        response.writeHead(200, { "Content-Type": "application/json" });
        response.end(JSON.stringify({ method: request.method, body: JSON.parse(body || "null") }));
      } else {
        response.writeHead(404);
        response.end();
      }
    });
  });
  server.listen(0, "127.0.0.1");
  await once(server, "listening");
  return {
    url: `http://127.0.0.1:${server.address().port}`,
    requests: () => requests.map(({ method, url }) => `${method} ${url}`),
    lastRequest: () => requests[requests.length - 1],
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

// A local file that page script must not read, and a picture beside it.
function makeLocalFiles() {
  const folder = mkdtempSync(path.join(os.tmpdir(), "dampanel-local-"));
  const text = path.join(folder, "secret.txt");
  const picture = path.join(folder, "picture.png");
  writeFileSync(text, SECRET);
  writeFileSync(picture, PICTURE);
  return { textUrl: `file://${text}`, pictureUrl: `file://${picture}` };
}

const LOCAL_READS = [
  {
    how: "a synchronous XMLHttpRequest",
    read: (url) => `(() => {
      const request = new XMLHttpRequest();
      try {
        request.open("GET", ${JSON.stringify(url.textUrl)}, false);
        request.send();
        return request.responseText;
      } catch (error) {
        return "refused";
      }
    })()`,
  },
  {
    how: "fetch",
    read: (url) => `fetch(${JSON.stringify(url.textUrl)}).then((r) => r.text(), () => "refused")`,
  },
  {
    how: "a picture",
    read: (url) => `new Promise((resolve) => {
      const picture = new Image();
      picture.onload = () => resolve("loaded " + picture.naturalWidth);
      picture.onerror = () => resolve("refused");
      picture.src = ${JSON.stringify(url.pictureUrl)};
    })`,
  },
];

// Adds a frame and reports what it holds once it has loaded (or after 3 s, when nothing loads).
function addFrame(id, url) {
  return `new Promise((resolve) => {
    const frame = document.createElement("iframe");
    frame.id = ${JSON.stringify(id)};
    const report = () => {
      let address;
      try {
        address = frame.contentWindow.location.href;
      } catch (error) {
        address = "unreadable";
      }
      resolve(address);
    };
    frame.onload = report;
    setTimeout(report, 3000);
    frame.src = ${JSON.stringify(url)};
    document.body.appendChild(frame);
  })`;
}

async function startWalledPanel({ display, env, bypassPolicy }) {
  const panel = await startPanel({ display, env });
  await panel.waitForPage(PANEL_SHOWN);
  if (bypassPolicy) {
    const { Page } = await panel.page();
    await Page.setBypassCSP({ enabled: true });
    // The policy is bound when a document starts: load the page again without it.
    await panel.evaluate(`window.beforeReload = true`);
    await Page.reload();
    await panel.waitForPage(`window.beforeReload === undefined && ${PANEL_SHOWN}`);
  }
  return panel;
}

describe.each([
  { policy: "with the page's policy in force", bypassPolicy: false },
  { policy: "with the page's policy bypassed, by the native filters alone", bypassPolicy: true },
])("the page walled in, $policy", ({ bypassPolicy }) => {
  let xvfb;
  let panel;
  let remote;
  let opener;
  const localFiles = makeLocalFiles();
  beforeAll(async () => {
    remote = await startRemoteServer();
    xvfb = await startXvfb();
    opener = recordingSystemOpener();
    panel = await startWalledPanel({ display: xvfb.display, env: opener.env, bypassPolicy });
  });
  afterAll(async () => {
    await panel?.stop();
    await xvfb?.stop();
    await remote?.close();
  });

  it(`runs inline script only without the policy: ${bypassPolicy}`, async () => {
    const ran = await panel.evaluate(`(() => {
      const s = document.createElement("script");
      s.textContent = "window.ranInline = true";
      document.head.appendChild(s);
      return window.ranInline === true;
    })()`);
    expect(ran).toBe(bypassPolicy);
  });

  it.each(LOCAL_READS)("refuses to read a local file through $how", async ({ read }) => {
    expect(await panel.evaluate(read(localFiles))).toBe("refused");
    if (bypassPolicy) {
      await panel.waitForLog(`Refused a page request for file://`);
    }
  });

  it("refuses a remote page in a frame, which would reach the bridge", async () => {
    const frameUrl = `${remote.url}/frame`;
    const address = await panel.evaluate(addFrame("remote-frame", frameUrl));
    expect(address).not.toBe(frameUrl);
    expect(address).not.toBe("unreadable");
    if (bypassPolicy) await panel.waitForLog(`Refused a frame of ${frameUrl}`);
    // Nothing of the remote page was even fetched, so none of it ran.
    expect(remote.requests()).not.toContainEqual(expect.stringMatching(/\/frame|\/reached/));
  });

  it("holds our own pages and empty documents in frames", async () => {
    expect(await panel.evaluate(addFrame("own-frame", "qrc:/pswebview/index.html"))).toMatch(
      /^qrc:\/+pswebview\/index\.html$/,
    );
    expect(await panel.evaluate(addFrame("empty-frame", "about:blank"))).toBe("about:blank");
  });

  it.each([
    { address: "https://example.com/opened-in-a-window", handedToBrowser: true },
    { address: "http://example.com/plain", handedToBrowser: true },
    { address: "file:///etc/passwd", handedToBrowser: false },
    { address: "qrc:/pswebview/index.html", handedToBrowser: false },
  ])(
    "never opens a window for $address; the system's browser gets it: $handedToBrowser",
    async ({ address, handedToBrowser }) => {
      await panel.evaluate(`window.open(${JSON.stringify(address)}); true`);
      if (handedToBrowser) {
        await waitFor(() => opener.opened().includes(address), { what: `${address} handed over` });
      } else {
        await panel.waitForLog(`Refused a new window for ${address}`);
        expect(opener.opened()).not.toContain(address);
      }
      // Still the one page and the one window.
      const pages = (await CDP.List({ host: "127.0.0.1", port: panel.debugPort })).filter(
        (target) => target.type === "page",
      );
      expect(pages.map((target) => target.url)).toEqual(["qrc:/pswebview/custom-index.html"]);
      expect(
        panel.x11("xdotool", "search", "--onlyvisible", "--pid", String(panel.pid)).trim(),
      ).toMatch(/^\d+$/);
    },
  );

  it("sends a request with custom headers to a server without CORS headers and reads the answer", async () => {
    const answer = await panel.evaluate(`fetch(${JSON.stringify(remote.url)} + "/echo", {
      method: "POST",
      headers: { "Content-Type": "application/json", "X-DAMURL": "http://dam.example", Authorization: "account_key='k'" },
      body: JSON.stringify({ login: "alice" }),
    }).then((r) => r.json())`);
    expect(answer).toEqual({ method: "POST", body: { login: "alice" } });
    expect(remote.lastRequest().headers).toMatchObject({
      "x-damurl": "http://dam.example",
      authorization: "account_key='k'",
    });
  });

  it.each([
    { kind: "a remote thumbnail", source: (url) => `Promise.resolve(${JSON.stringify(url)})` },
    {
      kind: "a picture made from fetched bytes",
      source: (url) =>
        `fetch(${JSON.stringify(url)}).then((r) => r.blob()).then((b) => URL.createObjectURL(b))`,
    },
    {
      kind: "a picture from a data address",
      source: () => `Promise.resolve("data:image/png;base64,${PICTURE.toString("base64")}")`,
    },
  ])("shows $kind", async ({ source }) => {
    const width = await panel.evaluate(`${source(`${remote.url}/thumbnail.png`)}.then(
      (address) => new Promise((resolve) => {
        const picture = new Image();
        picture.onload = () => resolve(picture.naturalWidth);
        picture.onerror = () => resolve("refused");
        picture.src = address;
      }))`);
    expect(width).toBe(44);
  });
});

describe("the page's content policy", () => {
  let panel;
  let remote;
  beforeAll(async () => {
    remote = await startRemoteServer();
    panel = await startPanel();
    await panel.waitForPage(PANEL_SHOWN);
  });
  afterAll(async () => {
    await panel?.stop();
    await remote?.close();
  });

  it.each([
    {
      what: "an inline script element",
      inject: `const s = document.createElement("script");
        s.textContent = "window.ranInjected = true";
        document.head.appendChild(s);`,
      violation: "Refused to execute inline script",
    },
    {
      what: "an inline event handler in inserted markup",
      inject: `document.body.insertAdjacentHTML("beforeend",
        '<img id="injected-picture" src="data:," onerror="window.ranInjected = true">');`,
      violation: "Refused to execute inline event handler",
    },
    {
      what: "text run as code",
      // Run later, from page script: the protocol's own evaluation may run text as code. The engine
      // reports this refusal to the caller, not to the console.
      inject: `setTimeout(() => {
        try { eval("window.ranInjected = true"); } catch (error) { window.evalRefusal = error.message; }
      });`,
      refusedIn: "page",
      violation: "Refused to evaluate a string as JavaScript",
    },
    {
      what: "a remote script",
      inject: `const s = document.createElement("script");
        s.src = "REMOTE/remote.js";
        s.onload = () => { window.ranInjected = window.ranRemoteScript; };
        document.head.appendChild(s);`,
      violation: "Refused to load the script",
    },
    {
      what: "a plugin object",
      inject: `document.body.insertAdjacentHTML("beforeend",
        '<object id="injected-object" data="REMOTE/remote.js" type="application/x-shockwave-flash"></object>');`,
      violation: "Refused to load plugin data",
    },
  ])("stops $what", async ({ inject, violation, refusedIn = "log" }) => {
    const before = panel.logMessages().length;
    // The evaluation itself comes from the remote debugging protocol, which no policy stops: the
    // code it adds to the page is what the policy must refuse.
    await panel.evaluate(
      `window.ranInjected = false; { ${inject.replaceAll("REMOTE", remote.url)} } true`,
    );
    const refusals = async () =>
      refusedIn === "log"
        ? panel.logMessages().slice(before)
        : [(await panel.evaluate("window.evalRefusal")) ?? ""];
    await waitFor(async () => (await refusals()).some((message) => message.includes(violation)), {
      what: `the policy's refusal "${violation}"`,
    });
    expect(await panel.evaluate(`window.ranInjected`)).toBe(false);
    expect(remote.requests()).toEqual([]);
  });
});
