import { beforeEach, describe, expect, it, vi } from "vitest";
import { fireEvent, screen } from "@testing-library/react";
import { useState } from "react";
import { REFUSED, answered, fakeServices, heldReply } from "../../testing/fakeServices.js";
import { OpenedFilesComponent } from "./OpenedFilesComponent.jsx";
import { localPathOf } from "../../domain/workspace.js";
import {
  AGENT,
  ALICE_WS,
  DAM,
  fileEntry,
  loggedIn,
  renderInPanel,
  settle,
  stubPictures,
} from "../../testing/browserKit.jsx";

const SUBMIT = `${AGENT}/workspace/submit`;
const REVERT = `${AGENT}/workspace/revert`;
const inWorkspace = {
  ...loggedIn,
  project_id: "aurora",
  repository_id: "vehicles",
  qzclient: ALICE_WS,
};

const opened = (path, action = "edit", client = ALICE_WS.client) => ({
  depotFile: `//aurora_stream/vehicles/main/${path}`,
  clientFile: `//${client}/${path}`,
  client,
  action,
});
const decals = opened("textures/decals.psd");
const hero = opened("hero_car.blend");
const added = opened("new.png", "add");
const moved = opened("old/name.png", "move/add");

// The section as the browser holds it: refresh asks anew and the browser hands over the new list.
const refreshed = vi.fn();

function Section({ initial, next, onClick = () => {} }) {
  const [files, setFiles] = useState(initial);
  const refresh = () => {
    refreshed();
    setFiles(next);
  };
  return (
    <OpenedFilesComponent
      files={files}
      allFiles={[fileEntry("textures/decals.psd", { name: "decals.psd" })]}
      onClick={onClick}
      refresh={refresh}
    />
  );
}

const rows = () =>
  [...document.querySelectorAll('[data-row="file"]')].map((row) => [
    row.querySelector("sp-text").textContent,
    row.querySelector("[data-pill]").textContent,
    row.querySelector("[data-pill]").style.backgroundColor,
  ]);

describe("OpenedFilesComponent", () => {
  let services;
  beforeEach(() => {
    refreshed.mockClear();
    stubPictures();
    services = fakeServices({ unrouted: REFUSED })
      .on("GET", `${DAM}/thumbs/*`, answered(404, ""))
      .on("POST", SUBMIT, { status: "success", data: {} })
      .on("POST", REVERT, { status: "success", data: [] });
  });

  it("is not shown without opened files", () => {
    const { container } = renderInPanel(<Section initial={[]} />, inWorkspace);
    expect(container.querySelector('[data-section="opened-files"]')).toBeNull();
  });

  it("lists each file by its path in the workspace with a pill in its action's colour", () => {
    renderInPanel(<Section initial={[decals, added, moved]} />, inWorkspace);
    expect(rows()).toEqual([
      ["textures/decals.psd", "edit", "rgb(0, 126, 80)"],
      ["new.png", "add", "rgb(4, 105, 227)"],
      ["old/name.png", "move/add", "rgb(117, 117, 117)"],
    ]);
    expect(screen.getByText("Upload all changed files")).toBeInTheDocument();
  });

  it.each([
    ["an edited file in the listing", decals, 1],
    ["an edited file not in the listing", hero, 0],
    ["an added file", opened("textures/decals.psd", "add"), 0],
  ])("opens %s only when it can", (_, record, calls) => {
    const onClick = vi.fn();
    renderInPanel(<Section initial={[record]} onClick={onClick} />, inWorkspace);
    fireEvent.click(screen.getByText(record.clientFile.split("/").slice(3).join("/")));
    expect(onClick).toHaveBeenCalledTimes(calls);
    if (calls) expect(onClick.mock.calls[0][0].depot_path).toBe(record.depotFile);
  });

  it("uploads all files as one change with the workspace headers, then refreshes; the section goes when nothing is left", async () => {
    const held = heldReply();
    services.on("POST", SUBMIT, held.reply);
    const { container } = renderInPanel(
      <Section initial={[decals, hero]} next={[]} />,
      inWorkspace,
    );
    fireEvent.click(screen.getByText("Upload all changes"));
    await settle();
    expect(screen.getByText("Uploading changes to server...")).toBeInTheDocument();
    const [request] = services.to("POST", SUBMIT);
    expect(request.body).toEqual({
      files: [decals.depotFile, hero.depotFile],
      flags: [],
      description: "Auto submit - Tesmar DAM Plugin",
    });
    expect(request.headers).toMatchObject({
      "X-QZCLIENT": ALICE_WS.client,
      "X-QZROOT": ALICE_WS.Root,
      "X-QZUSER": "alice",
      "X-DAMURL": "undefined",
      Authorization: `"account_key='undefined'"`,
    });
    held.release({ status: "success", data: {} });
    await settle();
    expect(refreshed).toHaveBeenCalledTimes(1);
    expect(container.querySelector('[data-section="opened-files"]')).toBeNull();
  });

  it("keeps the success box above the files that remain after an upload", async () => {
    renderInPanel(<Section initial={[decals, hero]} next={[hero]} />, inWorkspace);
    fireEvent.click(screen.getByText("Upload all changes"));
    await settle();
    expect(screen.getByText("Changes uploaded successfully.")).toBeInTheDocument();
    expect(rows().map(([name]) => name)).toEqual(["hero_car.blend"]);
  });

  it.each([
    ["/home/alice/ws", "/home/alice/ws/textures/decals.psd"],
    ["/home/alice/ws/", "/home/alice/ws/textures/decals.psd"],
    ["C:\\Users\\alice\\ws\\", "C:\\Users\\alice\\ws\\textures/decals.psd"],
    ["C:\\Users\\alice\\ws", "C:\\Users\\alice\\ws/textures/decals.psd"],
  ])("reverts a file under the root %s as %s", (root, local) => {
    expect(localPathOf(root, decals)).toBe(local);
  });

  it("reverts all after confirmation with depot and local paths, then asks anew", async () => {
    const workspace = { client: ALICE_WS.client, Root: "C:\\ws\\" };
    const { container } = renderInPanel(<Section initial={[decals, hero]} next={[]} />, {
      ...inWorkspace,
      qzclient: workspace,
    });
    fireEvent.click(screen.getByText("Revert"));
    expect(services.to("POST", REVERT)).toEqual([]);
    fireEvent.click(screen.getByText("Revert All"));
    await settle();
    const [request] = services.to("POST", REVERT);
    expect(request.body).toEqual({
      files: [decals.depotFile, hero.depotFile],
      clientFiles: ["C:\\ws\\textures/decals.psd", "C:\\ws\\hero_car.blend"],
    });
    expect(request.headers["X-QZROOT"]).toBe("C:\\ws\\");
    expect(refreshed).toHaveBeenCalledTimes(1);
    expect(container.querySelector('[data-section="opened-files"]')).toBeNull();
  });

  it.each([
    [
      "upload",
      SUBMIT,
      (s) => fireEvent.click(s.getByText("Upload all changes")),
      { message: "Submit failed.", qzmessage: "File(s) couldn't be locked." },
      "The upload did not go through. Submit failed. File(s) couldn't be locked.",
    ],
    [
      "revert",
      REVERT,
      (s) => {
        fireEvent.click(s.getByText("Revert"));
        fireEvent.click(s.getByText("Revert All"));
      },
      { message: "Revert failed." },
      "The revert did not go through. Revert failed.",
    ],
  ])("shows a failed %s in the error box and keeps the files", async (_, url, act, error, text) => {
    services.on("POST", url, { status: "fail", error });
    renderInPanel(<Section initial={[decals, hero]} next={[]} />, inWorkspace);
    act(screen);
    await settle();
    expect(screen.getByText("Error")).toBeInTheDocument();
    expect(screen.getByText(text)).toBeInTheDocument();
    expect(rows()).toHaveLength(2);
    expect(refreshed).not.toHaveBeenCalled();
    fireEvent.click(screen.getByText("OK"));
    expect(screen.getByText("Upload all changed files")).toBeInTheDocument();
  });

  it("says that the agent could not be reached when the upload request cannot reach it", async () => {
    services.on("POST", SUBMIT, REFUSED);
    renderInPanel(<Section initial={[decals]} next={[]} />, inWorkspace);
    fireEvent.click(screen.getByText("Upload all changes"));
    await settle();
    expect(
      screen.getByText(
        "The upload did not go through. Tesmar Sync could not be reached. Check that it is running, then try again.",
      ),
    ).toBeInTheDocument();
  });

  it("logs out on an upload answer that says the login expired, which ends the flow", async () => {
    const expired = {
      status: "fail",
      error: { qzmessage: "Zorvex password (QZPASSWD) invalid or unset" },
    };
    services.on("POST", SUBMIT, expired);
    const { store } = renderInPanel(<Section initial={[decals]} next={[]} />, inWorkspace);
    fireEvent.click(screen.getByText("Upload all changes"));
    await settle();
    expect(store.getState().account_key).toBe("");
    expect(refreshed).not.toHaveBeenCalled();
    expect(screen.queryByText("Error")).toBeNull();
  });
});
