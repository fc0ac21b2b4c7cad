import { beforeEach, describe, expect, it, vi } from "vitest";
import { act, fireEvent, screen, within } from "@testing-library/react";
import {
  REFUSED,
  answered,
  arrivingReply,
  fakeServices,
  heldReply,
} from "../../testing/fakeServices.js";
import { Projects } from "./Projects.jsx";
import {
  AGENT,
  ALICE_WS,
  BRIDGE,
  DAM,
  collectionsAnswer,
  fileEntry,
  folderEntry,
  loggedIn,
  renderInPanel,
  settle,
  stubLayout,
  stubPictures,
  treeUrl,
} from "../../testing/browserKit.jsx";

const COLLECTIONS = `${AGENT}/dam/project/aurora/repositories`;
const RECONCILE = `${AGENT}/workspace/reconcile`;
const OPENED = `${BRIDGE}/opened`;
const EXPIRED = {
  status: "fail",
  error: { message: "Login expired.", qzmessage: "Zorvex password (QZPASSWD) invalid or unset" },
};

const rootEntries = [
  folderEntry("models"),
  fileEntry("hero_car.blend"),
  fileEntry("textures/decals.psd", { name: "decals.psd" }),
  fileEntry("logo.svg"),
];
const modelEntries = [fileEntry("models/wheel.blend")];
const openedDecals = {
  depotFile: "//aurora_stream/vehicles/main/textures/decals.psd",
  clientFile: "//alice-vehicles-ws/textures/decals.psd",
  client: "alice-vehicles-ws",
  action: "edit",
};

function browserServices() {
  return fakeServices({ unrouted: REFUSED })
    .on("GET", `${AGENT}/info/version`, { status: "success", data: { version: "2022.2.1" } })
    .on("GET", `${AGENT}/dam/projects`, { status: "success", data: [] })
    .on("GET", COLLECTIONS, collectionsAnswer)
    .on("POST", RECONCILE, { status: "success", data: [] })
    .on("GET", OPENED, { status: "success", data: [openedDecals] })
    .on("GET", treeUrl("vehicles"), { path: "", children: rootEntries })
    .on("GET", treeUrl("vehicles", "models"), { path: "models", children: modelEntries })
    .on("GET", treeUrl("vehicles", "empty"), { path: "empty", children: [] })
    .on("GET", treeUrl("ui-kit"), { path: "", children: [fileEntry("buttons.psd")] })
    .on("GET", `${DAM}/thumbs/*`, answered(404, ""))
    .on("GET", `${DAM}/covers/*`, answered(404, ""));
}

const onProject = { ...loggedIn, project_id: "aurora" };

// The names of rows, as sp-text holds them (icons may draw letters of their own).
const namesIn = (element) =>
  element ? [...element.querySelectorAll("[data-row] sp-text")].map((n) => n.textContent) : [];

const listedNames = () => namesIn(document.querySelector('[data-section="listing"]'));

function openedRows() {
  const section = document.querySelector('[data-section="opened-files"]');
  if (!section) return [];
  return [...section.querySelectorAll('[data-row="file"]')].map((row) => [
    row.querySelector("sp-text").textContent,
    row.querySelector("[data-pill]").textContent,
  ]);
}

// After its first entries are drawn, a listing's reading waits for them to be painted (or a
// moment, where nothing paints) before it reads on.
async function afterThePaint() {
  await act(() => new Promise((resolve) => setTimeout(resolve, 150)));
  await settle();
}

async function enterCollection(name) {
  fireEvent.click(screen.getByText(name));
  await settle();
}

async function openFolder(name) {
  fireEvent.click(screen.getByText(name));
  await settle();
}

describe("a project's collections", () => {
  let services;
  beforeEach(() => {
    stubLayout();
    stubPictures();
    services = browserServices();
  });

  it("lists the collections with a sync agent check, under a header linking to the project page", async () => {
    const { container } = renderInPanel(<Projects />, onProject);
    await settle();
    expect(services.to("GET", `${AGENT}/info/version`)).toHaveLength(1);
    expect(services.to("GET", COLLECTIONS)[0].headers).toMatchObject({
      "X-QZUSER": "alice",
      "X-QZCLIENT": "undefined",
    });
    const cards = [...container.querySelectorAll("#collection-div")].map((c) => c.textContent);
    expect(cards).toEqual(["vehicles", "ui-kit"]);
    expect(container.querySelector("#header-title").textContent).toBe("aurora");
    expect(container.querySelector("sp-link")).toHaveAttribute(
      "href",
      `${DAM}/acme/dam/projects/aurora`,
    );
  });

  it("logs the user out when the collections answer says the login expired", async () => {
    services.on("GET", COLLECTIONS, EXPIRED);
    const { store, container } = renderInPanel(<Projects />, onProject);
    await settle();
    expect(store.getState().account_key).toBe("");
    expect(container.textContent).toBe("");
  });

  it.each([
    ["a refusal", { status: "fail", error: { message: "No access." } }, "No access."],
    [
      "a refused connection",
      REFUSED,
      "Tesmar Sync could not be reached. Check that it is running, then try again.",
    ],
    ["an empty answer", "", "Tesmar Sync gave an answer that could not be read."],
  ])(
    "says, in place of the collections, that they could not be loaded after %s",
    async (_, answer, reason) => {
      services.on("GET", COLLECTIONS, answer);
      const { container } = renderInPanel(<Projects />, onProject);
      await settle();
      expect(container.querySelectorAll("#collection-div")).toHaveLength(0);
      expect(container.textContent).not.toContain("Loading...");
      const failure = screen.getByRole("alert");
      expect(failure).toHaveTextContent(`The collections could not be loaded. ${reason}`);
      services.on("GET", COLLECTIONS, collectionsAnswer);
      fireEvent.click(within(failure).getByText("Try again"));
      await settle();
      expect(container.querySelectorAll("#collection-div").length).toBeGreaterThan(0);
      expect(screen.queryByRole("alert")).toBeNull();
    },
  );

  it("shows the busy sign while the collections are on their way", async () => {
    const held = heldReply();
    services.on("GET", COLLECTIONS, held.reply);
    const { container } = renderInPanel(<Projects />, onProject);
    await settle();
    expect(container.querySelector("[data-busy]")).not.toBeNull();
    held.release(collectionsAnswer);
    await settle();
    expect(container.querySelector("[data-busy]")).toBeNull();
  });

  it("enters a collection without a workspace with no reconcile and no opened files", async () => {
    const { store } = renderInPanel(<Projects />, onProject);
    await settle();
    await enterCollection("ui-kit");
    expect(services.to("POST", RECONCILE)).toEqual([]);
    expect(services.to("GET", OPENED)).toEqual([]);
    expect(store.getState()).toMatchObject({
      repository_id: "ui-kit",
      stream: "//aurora_stream/ui-kit/main",
      stream_creator: "bob",
      workspaces: [],
      qzclient: "",
    });
    expect(listedNames()).toEqual(["buttons.psd"]);
    expect(document.body.textContent).toContain("Created by");
  });

  it("reconciles the first of several workspaces, then asks for its opened files with a busy line, then updates the store", async () => {
    const reconcile = heldReply();
    const opened = heldReply();
    services.on("POST", RECONCILE, reconcile.reply).on("GET", OPENED, opened.reply);
    const { store } = renderInPanel(<Projects />, onProject);
    await settle();
    await enterCollection("vehicles");
    // The listing runs beside the workspace requests.
    expect(listedNames()).toEqual(["models", "hero_car.blend", "decals.psd", "logo.svg"]);
    expect(services.to("GET", OPENED)).toEqual([]);
    expect(store.getState().repository_id).toBe("");

    reconcile.release({ status: "success" });
    await settle();
    expect(services.to("GET", OPENED)).toHaveLength(1);
    expect(store.getState().repository_id).toBe("");
    expect(screen.getByText("Listing the changed files...")).toBeInTheDocument();
    for (const request of [...services.to("POST", RECONCILE), ...services.to("GET", OPENED)]) {
      expect(request.headers).toMatchObject({
        "X-QZCLIENT": ALICE_WS.client,
        "X-QZROOT": ALICE_WS.Root,
        "X-DAMURL": DAM,
      });
    }

    opened.release({ status: "success", data: [openedDecals] });
    await settle();
    expect(store.getState()).toMatchObject({
      repository_id: "vehicles",
      stream: "//aurora_stream/vehicles/main",
      stream_creator: "carol",
      qzclient: ALICE_WS,
    });
    expect(screen.queryByText("Listing the changed files...")).toBeNull();
    // The opened file shows in the opened-files section only.
    expect(openedRows()).toEqual([["textures/decals.psd", "edit"]]);
    expect(listedNames()).toEqual(["models", "hero_car.blend", "logo.svg"]);
  });

  it("walks into a folder, refreshing the opened files of the stored workspace", async () => {
    renderInPanel(<Projects />, onProject);
    await settle();
    await enterCollection("vehicles");
    await openFolder("models");
    expect(listedNames()).toEqual(["wheel.blend"]);
    expect(services.to("GET", OPENED)).toHaveLength(2);
    expect(services.to("POST", RECONCILE)).toHaveLength(1);
  });

  it("shows only the no-assets text for an empty folder after a full one", async () => {
    services.on("GET", treeUrl("vehicles"), { children: [...rootEntries, folderEntry("empty")] });
    renderInPanel(<Projects />, onProject);
    await settle();
    await enterCollection("vehicles");
    await openFolder("empty");
    expect(listedNames()).toEqual([]);
    expect(screen.getByText("There are no assets in this collection.")).toBeInTheDocument();
  });

  it("leaves the collection from a sub-folder with the back arrow, and starts at its root again", async () => {
    const { store, container } = renderInPanel(<Projects />, onProject);
    await settle();
    await enterCollection("vehicles");
    await openFolder("models");
    fireEvent.click(container.querySelector("sp-action-button"));
    await settle();
    expect(store.getState()).toMatchObject({
      repository_id: "",
      qzclient: "",
      project_id: "aurora",
    });
    expect(services.to("GET", COLLECTIONS)).toHaveLength(1);
    expect([...container.querySelectorAll("#collection-div")]).toHaveLength(2);

    await enterCollection("vehicles");
    expect(services.to("GET", treeUrl("vehicles"))).toHaveLength(2);
    expect(listedNames()).toEqual(["models", "hero_car.blend", "logo.svg"]);
  });

  it("returns to the project list from the collections, keeping the list without asking again", async () => {
    const { store, container } = renderInPanel(<Projects />, onProject);
    await settle();
    fireEvent.click(container.querySelector("sp-action-button"));
    await settle();
    expect(store.getState().project_id).toBe("");
    expect(container.querySelector("sp-picker")).not.toBeNull();
    expect(services.to("GET", `${AGENT}/dam/projects`)).toHaveLength(1);
  });

  it("drops a slow listing of a folder the user already left", async () => {
    const slow = heldReply();
    services.on("GET", treeUrl("vehicles", "models"), slow.reply);
    const { container } = renderInPanel(<Projects />, onProject);
    await settle();
    await enterCollection("vehicles");
    await openFolder("models");
    expect(listedNames()).toEqual([]);
    fireEvent.click(container.querySelector("sp-action-button"));
    await settle();
    await enterCollection("vehicles");
    slow.release({ children: modelEntries });
    await settle();
    expect(listedNames()).toEqual(["models", "hero_car.blend", "logo.svg"]);
  });

  it("shows a folder's rows while its listing arrives, and every row once it is complete", async () => {
    const listing = arrivingReply();
    services.on("GET", treeUrl("vehicles", "models"), listing.reply);
    const [a, b, c] = ["a", "b", "c"].map((name) =>
      JSON.stringify(fileEntry(`models/${name}.blend`)),
    );
    renderInPanel(<Projects />, onProject);
    await settle();
    await enterCollection("vehicles");
    await openFolder("models");
    listing.send(`{"path":"models","children":[${a},${b.slice(0, 9)}`);
    await settle();
    expect(listedNames()).toEqual(["a.blend"]);
    listing.send(`${b.slice(9)},${c.slice(0, 9)}`);
    await afterThePaint();
    expect(listedNames()).toEqual(["a.blend", "b.blend"]);
    expect(screen.getByText("Loading...")).toBeInTheDocument();
    listing.send(`${c.slice(9)}]}`);
    listing.end();
    await afterThePaint();
    expect(listedNames()).toEqual(["a.blend", "b.blend", "c.blend"]);
    expect(screen.queryByText("Loading...")).toBeNull();
  });

  it("shows no more of a listing that is still arriving once the user has left its folder", async () => {
    const listing = arrivingReply();
    services.on("GET", treeUrl("vehicles", "models"), listing.reply);
    const { container } = renderInPanel(<Projects />, onProject);
    await settle();
    await enterCollection("vehicles");
    await openFolder("models");
    const wheel = JSON.stringify(modelEntries[0]);
    listing.send(`{"path":"models","children":[${wheel},`);
    await settle();
    expect(listedNames()).toEqual(["wheel.blend"]);
    fireEvent.click(container.querySelector("sp-action-button"));
    await settle();
    await enterCollection("vehicles");
    listing.send(`${wheel},`);
    listing.send(`${wheel}]}`);
    listing.end();
    await afterThePaint();
    expect(listedNames()).toEqual(["models", "hero_car.blend", "logo.svg"]);
  });

  it.each([
    ["breaks off", (listing) => listing.breakOff(), "could not be reached"],
    ["ends as no JSON", (listing) => (listing.send("nope]}"), listing.end()), "could not be read"],
  ])(
    "takes the rows shown early away when the listing %s, and says why",
    async (_, ending, why) => {
      vi.spyOn(console, "log").mockImplementation(() => {});
      const listing = arrivingReply();
      services.on("GET", treeUrl("vehicles", "models"), listing.reply);
      renderInPanel(<Projects />, onProject);
      await settle();
      await enterCollection("vehicles");
      await openFolder("models");
      listing.send(`{"path":"models","children":[${JSON.stringify(modelEntries[0])},`);
      await settle();
      expect(listedNames()).toEqual(["wheel.blend"]);
      ending(listing);
      await afterThePaint();
      expect(listedNames()).toEqual([]);
      expect(screen.getByRole("alert")).toHaveTextContent(why);
    },
  );

  it.each([
    ["a 404 answer", answered(404, { detail: "Not found." }), "Not found."],
    [
      "a refused connection",
      REFUSED,
      "The Tesmar DAM server could not be reached. Check your connection.",
    ],
  ])(
    "does not leave the previous folder's rows after %s for the new one, and says why",
    async (_, answer, reason) => {
      services.on("GET", treeUrl("vehicles", "models"), answer);
      renderInPanel(<Projects />, onProject);
      await settle();
      await enterCollection("vehicles");
      await openFolder("models");
      expect(listedNames()).toEqual([]);
      const failure = screen.getByRole("alert");
      expect(failure).toHaveTextContent(`This folder could not be listed. ${reason}`);
      // Trying again once the server answers lists the folder.
      services.on("GET", treeUrl("vehicles", "models"), { children: modelEntries });
      fireEvent.click(within(failure).getByText("Try again"));
      await settle();
      expect(listedNames()).toEqual(["wheel.blend"]);
      expect(screen.queryByRole("alert")).toBeNull();
    },
  );

  it("picks a file after a sync agent check, filling the current-file fields", async () => {
    const { store } = renderInPanel(<Projects />, onProject);
    await settle();
    await enterCollection("ui-kit");
    const checks = services.to("GET", `${AGENT}/info/version`).length;
    fireEvent.click(screen.getByText("buttons.psd"));
    await settle();
    expect(services.to("GET", `${AGENT}/info/version`)).toHaveLength(checks + 1);
    expect(store.getState()).toMatchObject({
      project_id: "aurora",
      repository_id: "ui-kit",
      file: "//aurora_stream/vehicles/main/buttons.psd",
      file_name: "buttons.psd",
      tags: ["car"],
      comments: [],
      head_changelist: "42",
    });
  });

  it("opens on the stored collection's root after the asset view, without a reconcile", async () => {
    const back = {
      ...onProject,
      repository_id: "vehicles",
      stream_creator: "carol",
      qzclient: ALICE_WS,
    };
    renderInPanel(<Projects />, back);
    await settle();
    expect(services.to("GET", treeUrl("vehicles"))).toHaveLength(1);
    expect(services.to("GET", OPENED)).toHaveLength(1);
    expect(services.to("POST", RECONCILE)).toEqual([]);
    expect(services.to("GET", COLLECTIONS)).toHaveLength(1);
    expect(services.to("GET", `${AGENT}/dam/projects`)).toHaveLength(1);
    expect(document.body.textContent).toContain("carol");
    expect(listedNames()).toEqual(["models", "hero_car.blend", "logo.svg"]);
  });

  it("says when the changed files of the workspace could not be listed, and lists them on trying again", async () => {
    vi.spyOn(console, "log").mockImplementation(() => {});
    services.on("GET", OPENED, "<html>Bad Gateway</html>");
    renderInPanel(<Projects />, onProject);
    await settle();
    await enterCollection("vehicles");
    const failure = screen.getByRole("alert");
    expect(failure).toHaveTextContent(
      "The changed files could not be listed. Tesmar Sync gave an answer that could not be read.",
    );
    services.on("GET", OPENED, { status: "success", data: [openedDecals] });
    fireEvent.click(within(failure).getByText("Try again"));
    await settle();
    expect(openedRows()).toEqual([["textures/decals.psd", "edit"]]);
    expect(screen.queryByRole("alert")).toBeNull();
  });

  it("logs the user out when the opened files answer says the login expired", async () => {
    services.on("GET", OPENED, EXPIRED);
    const { store } = renderInPanel(<Projects />, onProject);
    await settle();
    await enterCollection("vehicles");
    expect(store.getState().account_key).toBe("");
  });
});
