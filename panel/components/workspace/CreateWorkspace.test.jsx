import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { fireEvent, screen } from "@testing-library/react";
import { CreateWorkspace } from "./CreateWorkspace.jsx";
import { renderWithProviders } from "../../testing/renderWithProviders.jsx";
import { REFUSED, fakeServices, heldReply } from "../../testing/fakeServices.js";
import {
  DAM_URL,
  STREAM,
  assetState,
  elapse,
  fakeHost,
  useViewTimers,
} from "../../testing/assetKit.js";
import { api } from "../../api/endpoints.js";
import { settings } from "../../settings.js";

const NOW = Date.UTC(2026, 11, 15, 13, 0, 0);
const NAME = `alice-aurora-vehicles-${NOW}-ws`;
const FOLDER = "/home/alice/Tesmar Assets";

const COLLECTIONS = /\/api\/v1\/dam\/project\/aurora\/repositories$/;
const collectionsWith = (workspaces) => ({
  status: "success",
  data: {
    repositories: [
      { name: "other", workspaces: [{ client: "x", Root: "/x" }] },
      { name: "vehicles", workspaces },
    ],
  },
});

function openPrompt({
  folder = FOLDER,
  created = { status: "success" },
  collections = collectionsWith([]),
} = {}) {
  const host = fakeHost({ folder });
  const agent = fakeServices({ unrouted: "" })
    .on("PUT", api.WORKSPACE, () => created)
    .on("GET", COLLECTIONS, () => collections);
  const props = {
    onCancel: vi.fn(),
    setSelectedWorkspace: vi.fn(),
    onFailure: vi.fn(),
  };
  const view = renderWithProviders(<CreateWorkspace {...props} />, {
    preloadedState: assetState({ qzclient: "" }),
  });
  return { host, agent, ...view, ...props };
}

async function chooseLocation() {
  fireEvent.click(screen.getAllByText("Choose download location").at(-1));
  await elapse();
}

beforeEach(() => {
  useViewTimers();
  vi.spyOn(Date, "now").mockReturnValue(NOW);
});
afterEach(() => vi.useRealTimers());

describe("CreateWorkspace", () => {
  it("creates a workspace for the collection's stream in the chosen folder", async () => {
    const { agent, host, setSelectedWorkspace, onFailure } = openPrompt();
    await chooseLocation();
    expect(host.getFolder).toHaveBeenCalledTimes(1);
    const [request] = agent.to("PUT", api.WORKSPACE);
    expect(request.body).toEqual({
      Client: NAME,
      Root: FOLDER,
      Stream: STREAM,
      Options: "allwrite",
    });
    // No account key and no workspace: the prompt speaks for the user alone.
    expect(request.headers).toMatchObject({
      "X-DAMURL": DAM_URL,
      "X-QZUSER": "alice",
      "X-QZCHARSET": "utf8",
      "X-QZCLIENT": "undefined",
      "X-QZROOT": "undefined",
      Authorization: `"account_key='undefined'"`,
    });
    // Storing the workspace is all: the asset view's download cycle takes it from there.
    expect(setSelectedWorkspace).toHaveBeenCalledExactlyOnceWith({ client: NAME, Root: FOLDER });
    // First the agent is asked whether the collection has a workspace by now.
    expect(agent.requests.map((r) => r.method)).toEqual(["GET", "PUT"]);
    expect(onFailure).not.toHaveBeenCalled();
  });

  it("uses a workspace that the collection has by now instead of making a second one", async () => {
    const existing = { client: "alice-aurora-vehicles-1-ws", Root: "/home/alice/earlier" };
    const { agent, host, setSelectedWorkspace } = openPrompt({
      collections: collectionsWith([existing]),
    });
    await chooseLocation();
    expect(setSelectedWorkspace).toHaveBeenCalledExactlyOnceWith(existing);
    expect(host.getFolder).not.toHaveBeenCalled();
    expect(agent.to("PUT", api.WORKSPACE)).toEqual([]);
  });

  it("creates nothing when it cannot learn whether the collection has a workspace", async () => {
    const { agent, host, onFailure } = openPrompt({ collections: REFUSED });
    await chooseLocation();
    expect(onFailure).toHaveBeenCalledExactlyOnceWith(
      "The workspace could not be created. Tesmar Sync could not be reached. Check that it is running, then try again.",
    );
    expect(host.getFolder).not.toHaveBeenCalled();
    expect(agent.to("PUT", api.WORKSPACE)).toEqual([]);
  });

  it("waits for a slow creation as long as it takes, says it is late, and never calls it failed", async () => {
    const held = heldReply();
    const { agent, setSelectedWorkspace, onFailure } = openPrompt();
    agent.on("PUT", api.WORKSPACE, held.reply);
    await chooseLocation();
    await elapse(settings.requestTimeLimitMs);
    expect(screen.getByText(/Tesmar Sync has not answered yet/)).toBeInTheDocument();
    await elapse(10 * settings.requestTimeLimitMs);
    expect(onFailure).not.toHaveBeenCalled();
    held.release({ status: "success" });
    await elapse();
    expect(setSelectedWorkspace).toHaveBeenCalledExactlyOnceWith({ client: NAME, Root: FOLDER });
  });

  it("a prompt opened again while its creation is on its way waits for that one instead of sending another", async () => {
    const held = heldReply();
    const first = openPrompt();
    first.agent.on("PUT", api.WORKSPACE, held.reply);
    await chooseLocation();
    first.unmount();
    const again = openPrompt();
    await elapse();
    expect(screen.getByText("Creating the workspace...")).toBeInTheDocument();
    held.release({ status: "success" });
    await elapse();
    expect(first.agent.to("PUT", api.WORKSPACE)).toHaveLength(1);
    expect(again.agent.to("PUT", api.WORKSPACE)).toEqual([]);
    expect(first.setSelectedWorkspace).not.toHaveBeenCalled();
    expect(again.setSelectedWorkspace).toHaveBeenCalledExactlyOnceWith({
      client: NAME,
      Root: FOLDER,
    });
  });

  it("a cancelled folder chooser sends nothing and keeps the prompt", async () => {
    const { agent, setSelectedWorkspace, onFailure } = openPrompt({ folder: null });
    await chooseLocation();
    expect(agent.to("PUT", api.WORKSPACE)).toEqual([]);
    expect(setSelectedWorkspace).not.toHaveBeenCalled();
    expect(onFailure).not.toHaveBeenCalled();
    expect(screen.getByText("Choose a location to download the file.")).toBeInTheDocument();
  });

  it.each([
    {
      refusal: "a failed creation",
      created: { status: "fail", error: { message: "exists" } },
      reason: "exists",
    },
    {
      refusal: "an unreadable answer",
      created: "<html>oops</html>",
      reason: "Tesmar Sync gave an answer that could not be read.",
    },
    {
      refusal: "a refused connection",
      created: REFUSED,
      reason: "Tesmar Sync could not be reached. Check that it is running, then try again.",
    },
  ])("after $refusal stores nothing and says why", async ({ created, reason }) => {
    vi.spyOn(console, "log").mockImplementation(() => {});
    const { agent, setSelectedWorkspace, onFailure } = openPrompt({ created });
    await chooseLocation();
    expect(agent.to("PUT", api.WORKSPACE)).toHaveLength(1);
    expect(setSelectedWorkspace).not.toHaveBeenCalled();
    expect(onFailure).toHaveBeenCalledExactlyOnceWith(
      `The workspace could not be created. ${reason}`,
    );
  });

  it("shows the busy sign while the workspace is being created", async () => {
    const held = heldReply();
    const { agent } = openPrompt();
    agent.on("PUT", api.WORKSPACE, held.reply);
    await chooseLocation();
    expect(screen.getByText("Creating the workspace...")).toBeInTheDocument();
    expect(document.querySelector("[data-busy]")).not.toBeNull();
    held.release({ status: "success" });
    await elapse();
  });

  it("ends the session when the agent says it expired", async () => {
    const { store } = openPrompt({
      created: {
        status: "fail",
        error: { qzmessage: "Zorvex password (QZPASSWD) invalid or unset" },
      },
    });
    await chooseLocation();
    expect(store.getState()).toMatchObject({ account_key: "", session_expired: true });
  });

  it("Cancel sends nothing", async () => {
    const { agent, onCancel, host } = openPrompt();
    fireEvent.click(screen.getByText("Cancel"));
    await elapse();
    expect(onCancel).toHaveBeenCalledTimes(1);
    expect(host.getFolder).not.toHaveBeenCalled();
    expect(agent.requests).toEqual([]);
  });
});
