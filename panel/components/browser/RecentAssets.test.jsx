import { beforeEach, describe, expect, it } from "vitest";
import { fireEvent, screen } from "@testing-library/react";
import { REFUSED, answered, fakeServices, heldReply } from "../../testing/fakeServices.js";
import { RecentAssets } from "./RecentAssets.jsx";
import { RECENT_ASSETS_SEARCH } from "../../api/assetServer.js";
import {
  AGENT,
  ALICE_WS,
  DAM,
  loggedIn,
  renderInPanel,
  settle,
  stubPictures,
} from "../../testing/browserKit.jsx";

const SEARCH = `${DAM}/api/search`;
const ALPHA_COLLECTIONS = `${AGENT}/dam/project/alpha/repositories`;
const ALPHA_TREE = encodeURI(
  `${DAM}/api/qz/tree?project_id=alpha&repository_id=robots` +
    `&include=all_comments&file_reviews&path=tex/a.psd`,
);

const hit = (depotPath, extra = {}) => ({
  depot_path: depotPath,
  name: depotPath.split("/").pop(),
  thumbnail_url: null,
  tags: ["robot"],
  user: "carol",
  ...extra,
});
const comments = [{ id: 1, author: { id: "bob" }, content: "Nice", comments: [] }];
const alphaCollections = (workspaces) => ({
  status: "success",
  data: {
    repositories: [
      { name: "other", path: "//alpha_stream/other/main", workspaces: [] },
      { name: "robots", path: "//alpha_stream/robots/main", workspaces },
    ],
  },
});

const subLines = () =>
  [...document.querySelectorAll('[data-row="file"] #asset-div')].map((row) => [
    row.querySelector("sp-text").textContent,
    row.lastElementChild.textContent,
  ]);

describe("RecentAssets", () => {
  let services;
  beforeEach(() => {
    stubPictures();
    services = fakeServices({ unrouted: REFUSED })
      .on("POST", SEARCH, {
        results: { files: { results: [hit("//alpha_stream/robots/main/tex/a.psd")] } },
      })
      .on("GET", ALPHA_TREE, { children: [], all_comments: comments })
      .on("GET", ALPHA_COLLECTIONS, alphaCollections([ALICE_WS]));
  });

  it("asks the asset server once with the unfiltered search, members in order", async () => {
    renderInPanel(<RecentAssets />);
    await settle();
    const [request] = services.to("POST", SEARCH);
    expect(services.to("POST", SEARCH)).toHaveLength(1);
    expect(request.text).toBe(
      '{"filtername":"","limit":4,"offset":0,"path":[],"project_ids":[],"repository_ids":[],' +
        '"source":"tesmar","tag":[],"types":["files"]}',
    );
    expect(request.body).toEqual(RECENT_ASSETS_SEARCH);
    expect(request.headers.Authorization).toBe(`"account_key='key-alice'"`);
    expect(subLines()).toEqual([["a.psd", "alpha/robots"]]);
  });

  it("shows the placeholder block while the search runs", async () => {
    const slow = heldReply();
    services.on("POST", SEARCH, slow.reply);
    const { container } = renderInPanel(<RecentAssets />);
    await settle();
    expect(container.querySelectorAll('[data-row="loader"]')).toHaveLength(4);
    expect(container.textContent).toContain("Recent assets");
    expect(container.textContent).toContain("Loading.../Loading...");
    slow.release({ results: { files: { results: [] } } });
    await settle();
    expect(container.querySelectorAll('[data-row="loader"]')).toHaveLength(0);
  });

  it.each([
    [
      "a refused connection",
      REFUSED,
      "The recent assets could not be loaded. The Tesmar DAM server could not be reached. Check your connection.",
    ],
    [
      "an answer that is no JSON",
      answered(500, "<html>Server error</html>"),
      "The recent assets could not be loaded. The Tesmar DAM server gave an answer that could not be read.",
    ],
    [
      "an answer without results",
      { count: 0 },
      "The recent assets could not be loaded. The Tesmar DAM server's answer left out what the panel needs.",
    ],
  ])(
    "says after %s that the list could not be loaded, with a way to try again",
    async (_, answer, text) => {
      services.on("POST", SEARCH, answer);
      const { container } = renderInPanel(<RecentAssets />);
      await settle();
      expect(container.querySelectorAll("[data-row]")).toHaveLength(0);
      expect(screen.getByRole("alert")).toHaveTextContent(`${text}Try again`);
      services.on("POST", SEARCH, {
        results: { files: { results: [hit("//alpha_stream/robots/main/a.psd")] } },
      });
      fireEvent.click(screen.getByText("Try again"));
      await settle();
      expect(subLines().map(([name]) => name)).toEqual(["a.psd"]);
      expect(screen.queryByRole("alert")).toBeNull();
    },
  );

  it("shows the heading and no rows for no hits", async () => {
    services.on("POST", SEARCH, { results: { files: { results: [] } } });
    const { container } = renderInPanel(<RecentAssets />);
    await settle();
    expect(container.textContent).toBe("Recent assets");
  });

  it("shows at most four hits", async () => {
    const hits = [1, 2, 3, 4, 5].map((n) => hit(`//alpha_stream/robots/main/f${n}.png`));
    services.on("POST", SEARCH, { results: { files: { results: hits } } });
    renderInPanel(<RecentAssets />);
    await settle();
    expect(subLines().map(([name]) => name)).toEqual(["f1.png", "f2.png", "f3.png", "f4.png"]);
  });

  it("opens a hit in one step, after its comments and its project's collections", async () => {
    const { store } = renderInPanel(<RecentAssets />);
    await settle();
    fireEvent.click(screen.getByText("a.psd"));
    await settle();
    expect(services.requests.map((r) => r.url).slice(1)).toEqual([ALPHA_TREE, ALPHA_COLLECTIONS]);
    expect(services.to("GET", ALPHA_COLLECTIONS)[0].headers).toMatchObject({
      "X-DAMURL": DAM,
      "X-QZUSER": "alice",
    });
    expect(store.getState()).toMatchObject({
      project_id: "alpha",
      repository_id: "robots",
      stream: "//alpha_stream/robots/main",
      stream_creator: "carol",
      workspaces: [ALICE_WS],
      qzclient: ALICE_WS,
      file: "//alpha_stream/robots/main/tex/a.psd",
      file_name: "a.psd",
      tags: ["robot"],
      comments,
      head_changelist: "",
    });
  });

  it("stores an empty workspace for a hit whose collection has none", async () => {
    services.on("GET", ALPHA_COLLECTIONS, alphaCollections([]));
    const { store } = renderInPanel(<RecentAssets />);
    await settle();
    fireEvent.click(screen.getByText("a.psd"));
    await settle();
    expect(store.getState()).toMatchObject({
      repository_id: "robots",
      qzclient: "",
      workspaces: [],
    });
  });

  it("names the collection's creator from the collections answer, not the file's last editor", async () => {
    const answer = alphaCollections([]);
    answer.data.repositories[1].created_by = "dora";
    services.on("GET", ALPHA_COLLECTIONS, answer);
    const { store } = renderInPanel(<RecentAssets />);
    await settle();
    fireEvent.click(screen.getByText("a.psd"));
    await settle();
    expect(store.getState().stream_creator).toBe("dora");
  });

  it.each([
    [
      "the collection is not among the project's",
      { status: "success", data: { repositories: [{ name: "other", workspaces: [] }] } },
      "Its collection was not found in the project.",
    ],
    [
      "the answer carries no repositories",
      { status: "fail", error: { message: "No access." } },
      "No access.",
    ],
    [
      "the sync agent cannot be reached",
      REFUSED,
      "Tesmar Sync could not be reached. Check that it is running, then try again.",
    ],
  ])("changes nothing when %s, and says why", async (_, answer, reason) => {
    services.on("GET", ALPHA_COLLECTIONS, answer);
    const { store } = renderInPanel(<RecentAssets />);
    await settle();
    const before = store.getState();
    fireEvent.click(screen.getByText("a.psd"));
    await settle();
    expect(store.getState()).toBe(before);
    expect(screen.getByRole("alert")).toHaveTextContent(`a.psd could not be opened. ${reason}`);
  });

  it("logs the user out when the collections answer says the login expired", async () => {
    services.on("GET", ALPHA_COLLECTIONS, {
      status: "fail",
      error: { qzmessage: "Zorvex password (QZPASSWD) invalid or unset" },
    });
    const { store } = renderInPanel(<RecentAssets />);
    await settle();
    fireEvent.click(screen.getByText("a.psd"));
    await settle();
    expect(store.getState().account_key).toBe("");
    expect(store.getState().file).toBe("");
    expect(store.getState().session_expired).toBe(true);
  });

  it("opens only the newest of two hits clicked in a row, whatever order the answers come in", async () => {
    const first = heldReply();
    services
      .on("POST", SEARCH, {
        results: {
          files: {
            results: [
              hit("//alpha_stream/robots/main/tex/a.psd"),
              hit("//alpha_stream/robots/main/b.png"),
            ],
          },
        },
      })
      .on("GET", ALPHA_TREE, first.reply)
      .on("GET", /path=b\.png$/, { children: [] });
    const { store } = renderInPanel(<RecentAssets />, loggedIn);
    await settle();
    fireEvent.click(screen.getByText("a.psd"));
    fireEvent.click(screen.getByText("b.png"));
    await settle();
    expect(store.getState().file).toBe("//alpha_stream/robots/main/b.png");
    first.release({ all_comments: comments });
    await settle();
    expect(store.getState().file).toBe("//alpha_stream/robots/main/b.png");
  });
});
