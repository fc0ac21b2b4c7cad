import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { act, fireEvent, screen } from "@testing-library/react";
import { Main } from "./Main.jsx";
import { renderWithProviders } from "../../testing/renderWithProviders.jsx";
import { REFUSED, heldReply, fakeServices } from "../../testing/fakeServices.js";
import {
  DAM_URL,
  DEPOT_FILE,
  LOCAL_FILE,
  WORKSPACE,
  assetState,
  elapse,
  fakeHost,
  useViewTimers,
} from "../../testing/assetKit.js";
import { api } from "../../api/endpoints.js";
import { useAppSelector } from "../../store/hooks.js";
import { settings } from "../../settings.js";

const SYNCED = { status: "success", data: [{ clientFile: LOCAL_FILE, depotFile: DEPOT_FILE }] };
const CONFIG_MISSING = { status: "fail", error: { message: "no config" } };
const WATCHING = { status: "success", data: { watching: true } };
const OPENED_FOR_EDIT = {
  status: "success",
  data: [{ clientFile: LOCAL_FILE, depotFile: DEPOT_FILE, action: "edit" }],
};
const NO_WORKSPACE_YET = {
  status: "success",
  data: { repositories: [{ name: "vehicles", workspaces: [] }] },
};

// The sync agent of one test. The asset view's own requests are told apart from the Versions
// tab's: the tab's status requests name the host's document, not the asset.
function services({
  sync = SYNCED,
  fstat = SYNCED,
  config = CONFIG_MISSING,
  watch = WATCHING,
  collections = NO_WORKSPACE_YET,
  comments,
} = {}) {
  const fetch = fakeServices({ unrouted: "" })
    .on("POST", api.SYNC, () => sync)
    .on("POST", api.WATCH, () => watch)
    .on("GET", /\/dam\/project\/aurora\/repositories$/, () => collections)
    .on("POST", api.FSTAT, ({ body }) => {
      if (body.files[0] !== DEPOT_FILE) return { status: "success", data: [{ depotFile: "x" }] };
      return typeof fstat === "function" ? fstat() : fstat;
    })
    .on("GET", api.CONFIG, () => config)
    .on("GET", /\/api\/qz\/commits\?/, { results: [] })
    .on("GET", /\/api\/qz\/tree\?/, () => comments);
  // The asset view's requests to the sync agent, by endpoint, in the order sent.
  const ENDPOINTS = {
    [api.SYNC]: "sync",
    [api.CONFIG]: "config",
    [api.WATCH]: "watch",
    [api.UNWATCH]: "unwatch",
    [api.WORKSPACE]: "workspace",
  };
  return {
    ...fetch,
    assetRequests: () =>
      fetch.requests
        .map((request) =>
          request.url === api.FSTAT && request.body.files[0] === DEPOT_FILE
            ? "fstat"
            : ENDPOINTS[request.url] && `${ENDPOINTS[request.url]} ${request.method}`,
        )
        .filter(Boolean),
  };
}

async function openAsset(options = {}, state = assetState({ local_file: "" })) {
  const host = fakeHost({ activeDocument: null, ...options.host });
  const agent = services(options);
  const view = renderWithProviders(<Main />, { preloadedState: state });
  await elapse();
  return { host, agent, ...view };
}

beforeEach(useViewTimers);
afterEach(() => vi.useRealTimers());

describe("Main: the workspace cycle", () => {
  it("downloads the head revision, opens it, then configures and starts the watcher", async () => {
    const { agent, host, store } = await openAsset();
    expect(agent.assetRequests()).toEqual(["sync POST", "config GET", "config POST", "watch POST"]);
    const [sync] = agent.to("POST", api.SYNC);
    expect(sync.body).toEqual({ files: [`${DEPOT_FILE}#head`] });
    expect(sync.headers).toMatchObject({
      "X-DAMURL": DAM_URL,
      "X-QZUSER": "alice",
      "X-QZCLIENT": WORKSPACE.client,
      "X-QZROOT": WORKSPACE.Root,
      "X-QZCHARSET": "utf8",
      Authorization: `"account_key='KEY-1'"`,
    });
    expect(agent.to("POST", api.CONFIG)[0].body).toEqual({
      content: `QZPORT=ssl:vcs.example.test:1666\nQZUSER=alice\nQZCLIENT=${WORKSPACE.client}`,
    });
    expect(agent.to("POST", api.WATCH)[0].body).toBeUndefined();
    expect(host.openPath).toHaveBeenCalledExactlyOnceWith(LOCAL_FILE);
    expect(store.getState().local_file).toBe(LOCAL_FILE);
  });

  it("does not write a configuration that the sync agent already has", async () => {
    const { agent } = await openAsset({ config: { status: "success", data: "QZPORT=x" } });
    expect(agent.assetRequests()).toEqual(["sync POST", "config GET", "watch POST"]);
  });

  it("shows the progress box while the download runs", async () => {
    const download = heldReply();
    const { host } = await openAsset({ sync: download.reply });
    expect(screen.getByText("Downloading...")).toBeInTheDocument();
    download.release(SYNCED);
    await elapse();
    expect(screen.queryByText("Downloading...")).toBeNull();
    expect(host.openPath).toHaveBeenCalledWith(LOCAL_FILE);
  });

  it("asks where the file is when the workspace already had the revision", async () => {
    const { agent, host } = await openAsset({
      sync: { status: "success", data: [] },
      fstat: {
        status: "success",
        data: [{ depotFile: DEPOT_FILE, clientFile: "/ws/found.blend" }],
      },
    });
    const statusRequests = agent
      .to("POST", api.FSTAT)
      .filter((r) => r.body.files[0] === DEPOT_FILE);
    expect(statusRequests).toHaveLength(1);
    expect(statusRequests[0].body).toEqual({ files: [DEPOT_FILE] });
    expect(statusRequests[0].headers["X-QZCLIENT"]).toBe(WORKSPACE.client);
    expect(host.openPath).toHaveBeenCalledExactlyOnceWith("/ws/found.blend");
  });

  it("without a workspace offers to create one, sends nothing, and stops the watcher on leaving", async () => {
    const { agent, unmount } = await openAsset({}, assetState({ qzclient: "" }));
    expect(screen.getByText("Choose a location to download the file.")).toBeInTheDocument();
    expect(agent.assetRequests()).toEqual([]);
    unmount();
    expect(agent.assetRequests()).toEqual(["unwatch POST"]);
    expect(agent.to("POST", api.UNWATCH)[0].headers).toMatchObject({
      "X-QZCLIENT": "undefined",
      "X-QZROOT": "undefined",
    });
  });

  it("after a workspace is created, downloads the asset once and asks the host to open it once", async () => {
    const folder = "/home/alice/Tesmar Assets";
    const { agent, host, store } = await openAsset(
      { host: { folder } },
      assetState({ qzclient: "" }),
    );
    agent.on("PUT", api.WORKSPACE, { status: "success" });
    const buttons = screen.getAllByText("Choose download location");
    fireEvent.click(buttons[buttons.length - 1]);
    await elapse();
    expect(agent.to("POST", api.SYNC)).toHaveLength(1);
    expect(agent.to("POST", api.SYNC)[0].headers).toMatchObject({
      "X-QZCLIENT": store.getState().qzclient.client,
      "X-QZROOT": folder,
    });
    expect(host.openPath).toHaveBeenCalledExactlyOnceWith(LOCAL_FILE);
  });

  it("shows a refused workspace creation in the error box, whose OK offers the prompt again", async () => {
    const { agent } = await openAsset({ host: { folder: "/ws" } }, assetState({ qzclient: "" }));
    agent.on("PUT", api.WORKSPACE, { status: "fail", error: { message: "Root in use." } });
    const buttons = screen.getAllByText("Choose download location");
    fireEvent.click(buttons[buttons.length - 1]);
    await elapse();
    expect(screen.getByRole("alert")).toHaveTextContent(
      "The workspace could not be created. Root in use.",
    );
    fireEvent.click(screen.getByText("OK"));
    expect(screen.getByText("Choose a location to download the file.")).toBeInTheDocument();
  });

  it("Cancel in the workspace prompt leaves the view idle", async () => {
    await openAsset({}, assetState({ qzclient: "" }));
    fireEvent.click(screen.getByText("Cancel"));
    expect(screen.queryByText("Choose a location to download the file.")).toBeNull();
  });

  it("leaving posts exactly one UNWATCH with the cycle's headers", async () => {
    const { agent, unmount } = await openAsset();
    unmount();
    await elapse();
    const unwatch = agent.to("POST", api.UNWATCH);
    expect(unwatch).toHaveLength(1);
    expect(unwatch[0].headers["X-QZCLIENT"]).toBe(WORKSPACE.client);
  });

  it("a change of workspace stops the old watcher before the new cycle's requests", async () => {
    const { agent, store } = await openAsset();
    agent.requests.length = 0;
    const next = { client: "alice-aurora-vehicles-2-ws", Root: "/home/alice/ws2" };
    act(() => store.dispatch({ type: "updateQZCLIENT", payload: { qzclient: next } }));
    await elapse();
    expect(agent.assetRequests()).toEqual([
      "unwatch POST",
      "sync POST",
      "config GET",
      "config POST",
      "watch POST",
    ]);
    expect(agent.to("POST", api.UNWATCH)[0].headers["X-QZCLIENT"]).toBe(WORKSPACE.client);
    expect(agent.to("POST", api.SYNC)[0].headers["X-QZCLIENT"]).toBe(next.client);
  });

  it.each([
    {
      leaving: "logging out",
      leave: () => fireEvent.click(document.getElementById("logout-menu")),
    },
    { leaving: "going back", leave: () => fireEvent.click(document.getElementById("back-button")) },
  ])("$leaving stops the watcher once, as the user who started it", async ({ leave }) => {
    // The panel root shows the asset view only while logged in with a file chosen.
    function Screen() {
      const shown = useAppSelector((state) => Boolean(state.account_key && state.file));
      return shown ? <Main /> : null;
    }
    fakeHost();
    const agent = services();
    renderWithProviders(<Screen />, { preloadedState: assetState() });
    await elapse();
    fireEvent.click(document.getElementById("kebab-menu"));
    leave();
    await elapse();
    expect(document.querySelector("[data-asset-view]")).toBeNull();
    const unwatch = agent.to("POST", api.UNWATCH);
    expect(unwatch).toHaveLength(1);
    expect(unwatch[0].headers).toMatchObject({
      "X-QZUSER": "alice",
      "X-QZCLIENT": WORKSPACE.client,
    });
    expect(agent.to("POST", api.SYNC)).toHaveLength(1);
  });

  it("the same workspace stored again starts no new cycle", async () => {
    const { agent, store } = await openAsset();
    agent.requests.length = 0;
    act(() => store.dispatch({ type: "updateQZCLIENT", payload: { qzclient: { ...WORKSPACE } } }));
    await elapse();
    expect(agent.assetRequests()).toEqual([]);
  });

  it("going back during a download still opens the file when it arrives", async () => {
    const download = heldReply();
    const { host, store } = await openAsset({ sync: download.reply });
    act(() => store.dispatch({ type: "clearAsset" }));
    download.release(SYNCED);
    await elapse();
    expect(host.openPath).toHaveBeenCalledWith(LOCAL_FILE);
    expect(store.getState().local_file).toBe(LOCAL_FILE);
  });
});

describe("Main: a download that fails", () => {
  it("ends the session, keeping nothing of it, when the download meets an expired login", async () => {
    const { store } = await openAsset({
      sync: {
        status: "fail",
        error: {
          message: "Version-control login failed.",
          qzmessage: "Zorvex password (QZPASSWD) invalid or unset",
        },
      },
    });
    expect(store.getState()).toMatchObject({ account_key: "", file: "", session_expired: true });
    expect(screen.queryByText(/Version-control login failed/)).toBeNull();
  });

  it.each([
    {
      reply: { status: "fail", error: { message: "No such file." } },
      shown: "The file could not be downloaded. No such file.",
    },
    {
      reply: { status: "fail", error: { message: "" } },
      shown:
        "The file could not be downloaded. Tesmar Sync's answer left out what the panel needs.",
    },
    {
      reply: REFUSED,
      shown:
        "The file could not be downloaded. Tesmar Sync could not be reached. Check that it is running, then try again.",
    },
    {
      reply: "<html>Bad gateway</html>",
      shown: "The file could not be downloaded. Tesmar Sync gave an answer that could not be read.",
    },
    {
      reply: { status: "success" },
      shown:
        "The file could not be downloaded. Tesmar Sync's answer left out what the panel needs.",
    },
    {
      reply: { status: "error", error: { message: "Internal" } },
      shown: "The file could not be downloaded. Internal",
    },
    {
      reply: { status: "success", data: [{ depotFile: DEPOT_FILE }] },
      shown:
        "The file could not be downloaded. Tesmar Sync's answer left out what the panel needs.",
    },
  ])("shows $shown for $reply, and OK returns to idle", async ({ reply, shown }) => {
    const { host } = await openAsset({ sync: reply });
    expect(screen.getByText("Error")).toBeInTheDocument();
    expect(screen.getByText(shown)).toBeInTheDocument();
    fireEvent.click(screen.getByText("OK"));
    await elapse();
    expect(screen.queryByText("Error")).toBeNull();
    expect(screen.queryByText("Downloading...")).toBeNull();
    expect(host.openPath).not.toHaveBeenCalled();
  });

  it("explains a status request without records after an empty sync", async () => {
    await openAsset({
      sync: { status: "success", data: [] },
      fstat: { status: "success", data: [] },
    });
    expect(
      screen.getByText(
        "The file could not be downloaded. Tesmar Sync's answer left out what the panel needs.",
      ),
    ).toBeInTheDocument();
  });
});

describe("Main: header, links and menu", () => {
  it("shows the file, its collection's creator, and links to the project and collection", async () => {
    await openAsset();
    expect(document.getElementById("file-name")).toHaveTextContent("hero car.blend");
    expect(screen.getByText("carol")).toBeInTheDocument();
    const links = [...document.querySelectorAll("[data-asset-view] > div a")].map((a) =>
      a.getAttribute("href"),
    );
    expect(links).toEqual([
      `${DAM_URL}/acme/dam/projects/aurora`,
      `${DAM_URL}/acme/dam/projects/aurora/collections/vehicles`,
    ]);
  });

  it("back forgets the asset and keeps the workspace and local file", async () => {
    const { store } = await openAsset();
    fireEvent.click(document.getElementById("back-button"));
    expect(store.getState()).toMatchObject({
      file: "",
      file_name: "",
      tags: [],
      qzclient: WORKSPACE,
      local_file: LOCAL_FILE,
    });
  });

  it("the menu opens and closes on its sign, and Log out clears the store", async () => {
    const { store } = await openAsset();
    const toggle = document.getElementById("kebab-menu");
    expect(document.getElementById("logout-menu")).toBeNull();
    fireEvent.click(toggle);
    expect(document.getElementById("logout-menu")).toHaveTextContent("Log out");
    fireEvent.click(toggle);
    expect(document.getElementById("logout-menu")).toBeNull();
    fireEvent.click(toggle);
    fireEvent.click(document.getElementById("logout-menu"));
    expect(store.getState().account_key).toBe("");
    expect(store.getState().damUrl).toBe("");
  });
});

describe("Main: tags", () => {
  const tags = (n) => Array.from({ length: n }, (_, i) => `tag${i + 1}`);
  const chips = () => [...document.querySelectorAll("[data-tags] > span:not([role])")];
  const toggle = () => document.querySelector("[data-tags] > [role=button]");

  it.each([
    { count: 0, shown: 0, toggleText: null },
    { count: 6, shown: 6, toggleText: null },
    { count: 7, shown: 5, toggleText: "Show all tags" },
  ])("$count tags show $shown chips", async ({ count, shown, toggleText }) => {
    await openAsset({}, assetState({ tags: tags(count) }));
    expect(chips().map((chip) => chip.textContent)).toEqual(tags(count).slice(0, shown));
    expect(toggle()?.textContent ?? null).toBe(toggleText);
  });

  it("the toggle shows all tags and folds them again", async () => {
    await openAsset({}, assetState({ tags: tags(8) }));
    fireEvent.click(toggle());
    expect(chips()).toHaveLength(8);
    expect(toggle()).toHaveTextContent("Show less tags");
    fireEvent.click(toggle());
    expect(chips()).toHaveLength(5);
  });
});

describe("Main: comments", () => {
  const comment = (id, author, content, replies = []) => ({
    id,
    author: { id: author },
    created_at: new Date().toISOString(),
    content,
    comments: replies,
  });

  async function openComments(options, state) {
    const view = await openAsset(options, state);
    fireEvent.click(document.getElementById("comments-tab"));
    await elapse();
    return view;
  }

  const shown = () =>
    [...document.querySelectorAll("[data-comment]")].map((box) => ({
      kind: box.dataset.comment,
      author: box.querySelector("sp-heading").textContent,
      badge: box.querySelector("[id=avatar]").textContent,
    }));

  it("replaces the listed comments with the server's, with one level of replies", async () => {
    const reply = comment("r1", "bob", "Agreed", [comment("r2", "eve", "too deep")]);
    const { agent } = await openComments(
      {
        comments: {
          all_comments: [comment("c1", "carol", "Looks good", [reply]), comment("c2", "dan", "Hi")],
        },
      },
      assetState({ comments: [comment("c0", "zed", "old")] }),
    );
    const [request] = agent.to("GET", /\/api\/qz\/tree\?/);
    expect(request.url).toBe(
      encodeURI(
        `${DAM_URL}/api/qz/tree?project_id=aurora&repository_id=vehicles` +
          "&include=all_comments&file_reviews&path=cars/hero car.blend",
      ),
    );
    expect(request.headers.Authorization).toBe(`"account_key='KEY-1'"`);
    expect(shown()).toEqual([
      { kind: "comment", author: "carol", badge: "c" },
      { kind: "reply", author: "bob", badge: "b" },
      { kind: "comment", author: "dan", badge: "d" },
    ]);
    expect(screen.queryByText("too deep")).toBeNull();
    // A comment without replies holds no nested box.
    const dan = document.querySelectorAll("[data-comment=comment]")[1];
    expect(dan.querySelector("[data-comment=reply]")).toBeNull();
  });

  it("says that the comments are being refreshed, above those it has, until the answer comes", async () => {
    const held = heldReply();
    await openComments(
      { comments: held.reply },
      assetState({ comments: [comment("c0", "zed", "old")] }),
    );
    expect(screen.getByRole("status")).toHaveTextContent("Refreshing the comments...");
    expect(shown().map((c) => c.author)).toEqual(["zed"]);
    await act(async () => held.release({ all_comments: [comment("c1", "carol", "New")] }));
    await elapse();
    expect(screen.queryByText("Refreshing the comments...")).toBeNull();
    expect(shown().map((c) => c.author)).toEqual(["carol"]);
  });

  it("shows the server's empty list as no comments", async () => {
    await openComments(
      { comments: { all_comments: [] } },
      assetState({ comments: [comment("c0", "zed", "old")] }),
    );
    expect(shown()).toEqual([]);
    expect(screen.getByText("No comments available.")).toBeInTheDocument();
    expect(screen.queryByRole("alert")).toBeNull();
  });

  it.each([
    [
      "an answer without comments",
      { children: [] },
      "The Tesmar DAM server's answer left out what the panel needs.",
    ],
    [
      "a refused connection",
      REFUSED,
      "The Tesmar DAM server could not be reached. Check your connection.",
    ],
  ])(
    "after %s keeps the asset's comments and says why, with a way to try again",
    async (_, answer, reason) => {
      const { agent } = await openComments(
        { comments: answer },
        assetState({ comments: [comment("c0", "zed", "old")] }),
      );
      expect(shown().map((c) => c.author)).toEqual(["zed"]);
      expect(screen.getByRole("alert")).toHaveTextContent(
        `The comments could not be loaded. ${reason}`,
      );
      agent.on("GET", /\/api\/qz\/tree\?/, { all_comments: [comment("c1", "carol", "New")] });
      fireEvent.click(screen.getByText("Try again"));
      await elapse();
      expect(shown().map((c) => c.author)).toEqual(["carol"]);
      expect(screen.queryByRole("alert")).toBeNull();
    },
  );

  it("shows comment texts as text and tolerates records without author or date", async () => {
    await openComments({
      comments: { all_comments: [{ content: "<img src=x onerror=alert(1)>", comments: "nope" }] },
    });
    expect(screen.getByText("<img src=x onerror=alert(1)>")).toBeInTheDocument();
    expect(document.querySelector("img")).toBeNull();
  });

  it("switching tabs closes one and opens the other anew", async () => {
    const { agent } = await openComments({ comments: { all_comments: [] } });
    expect(document.querySelector("[data-versions]")).toBeNull();
    fireEvent.click(document.getElementById("versions-tab"));
    await elapse();
    expect(document.querySelector("[data-versions]")).not.toBeNull();
    fireEvent.click(document.getElementById("comments-tab"));
    await elapse();
    expect(agent.to("GET", /\/api\/qz\/tree\?/)).toHaveLength(2);
  });
});

describe("Main: the file watcher", () => {
  const failureLine = () => screen.queryByRole("alert");

  it.each([
    [
      "a refused connection",
      REFUSED,
      "Tesmar Sync could not be reached. Check that it is running, then try again.",
    ],
    ["an error page", "<html>oops</html>", "Tesmar Sync gave an answer that could not be read."],
    ["an empty answer", "", "Tesmar Sync gave an answer that could not be read."],
    ["an agent error", { status: "error", error: { message: "watcher down" } }, "watcher down"],
  ])(
    "says that a watch met with %s failed, and Try again sends it again",
    async (_, watch, reason) => {
      vi.spyOn(console, "log").mockImplementation(() => {});
      const { agent } = await openAsset({ watch });
      expect(failureLine()).toHaveTextContent(
        `Tesmar Sync could not be asked to watch this file, so a save will not reach it. ${reason}`,
      );
      agent.on("POST", api.WATCH, WATCHING);
      fireEvent.click(screen.getByText("Try again"));
      await elapse();
      expect(agent.to("POST", api.WATCH)).toHaveLength(2);
      expect(failureLine()).toBeNull();
    },
  );

  it("ends the session when the watch says it has expired", async () => {
    const { store } = await openAsset({
      watch: {
        status: "fail",
        error: { qzmessage: "Zorvex password (QZPASSWD) invalid or unset" },
      },
    });
    expect(store.getState()).toMatchObject({ account_key: "", session_expired: true });
  });

  it("waits for a slow watch, says once it is late that the agent has not said yet, and never calls it failed", async () => {
    const watch = heldReply();
    const { agent } = await openAsset({ watch: watch.reply });
    await elapse(settings.requestTimeLimitMs - 1);
    expect(screen.queryByText(/has not yet said that it watches/)).toBeNull();
    await elapse(1);
    expect(screen.getByText(/has not yet said that it watches/)).toBeInTheDocument();
    await elapse(10 * settings.requestTimeLimitMs);
    expect(failureLine()).toBeNull();
    watch.release(WATCHING);
    await elapse();
    expect(screen.queryByText(/has not yet said that it watches/)).toBeNull();
    expect(agent.to("POST", api.WATCH)).toHaveLength(1);
  });

  it("after a save that the failed watch kept from the agent, Check again starts the watch and leads to the upload", async () => {
    let watchedAgain = false;
    const { agent, host } = await openAsset({
      host: { activeDocument: LOCAL_FILE },
      watch: REFUSED,
      fstat: () => (watchedAgain ? OPENED_FOR_EDIT : SYNCED),
    });
    agent.on("POST", api.LOCK, { status: "success", data: [] });
    host.save();
    await elapse();
    for (let i = 0; i < 10; i++) await elapse(3000);
    expect(screen.getByText("Change not registered yet")).toBeInTheDocument();
    agent.on("POST", api.WATCH, () => {
      watchedAgain = true;
      return WATCHING;
    });
    fireEvent.click(screen.getByText("Check again"));
    await elapse();
    await elapse(3000);
    expect(agent.to("POST", api.WATCH)).toHaveLength(2);
    expect(screen.getByText("Upload your changes")).toBeInTheDocument();
  });
});
