import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { fireEvent, screen } from "@testing-library/react";
import { CreateWorkspace } from "./CreateWorkspace.jsx";
import { renderWithProviders } from "../../testing/renderWithProviders.jsx";
import { REFUSED, fakeServices } from "../../testing/fakeServices.js";
import {
  DAM_URL,
  DEPOT_FILE,
  STREAM,
  assetState,
  elapse,
  fakeHost,
  useViewTimers,
} from "../../testing/assetKit.js";
import { api } from "../../api/endpoints.js";

const NOW = Date.UTC(2026, 11, 15, 13, 0, 0);
const NAME = `alice-aurora-vehicles-${NOW}-ws`;
const FOLDER = "/home/alice/Tesmar Assets";

function openPrompt({ folder = FOLDER, created = { status: "success" } } = {}) {
  const host = fakeHost({ folder });
  const agent = fakeServices({ unrouted: "" }).on("PUT", api.WORKSPACE, () => created);
  const props = {
    onClick: vi.fn(),
    setSelectedWorkspace: vi.fn(),
    getFile: vi.fn(async () => {}),
  };
  renderWithProviders(<CreateWorkspace {...props} />, {
    preloadedState: assetState({ qzclient: "" }),
  });
  return { host, agent, ...props };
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
    const { agent, host, setSelectedWorkspace, getFile } = openPrompt();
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
    expect(setSelectedWorkspace).toHaveBeenCalledExactlyOnceWith({ client: NAME, Root: FOLDER });
    expect(getFile).toHaveBeenCalledExactlyOnceWith(DEPOT_FILE, "#head", {
      ...request.headers,
      "X-QZCLIENT": NAME,
      "X-QZROOT": FOLDER,
    });
  });

  it("a cancelled folder chooser sends nothing and keeps the prompt", async () => {
    const { agent, setSelectedWorkspace, getFile } = openPrompt({ folder: null });
    await chooseLocation();
    expect(agent.requests).toEqual([]);
    expect(setSelectedWorkspace).not.toHaveBeenCalled();
    expect(getFile).not.toHaveBeenCalled();
    expect(screen.getByText("Choose a location to download the file.")).toBeInTheDocument();
  });

  it.each([
    { refusal: "a failed creation", created: { status: "fail", error: { message: "exists" } } },
    { refusal: "an unreadable answer", created: "<html>oops</html>" },
    { refusal: "a refused connection", created: REFUSED },
  ])("after $refusal stores nothing and downloads nothing", async ({ created }) => {
    const { agent, setSelectedWorkspace, getFile } = openPrompt({ created });
    await chooseLocation();
    expect(agent.to("PUT", api.WORKSPACE)).toHaveLength(1);
    expect(setSelectedWorkspace).not.toHaveBeenCalled();
    expect(getFile).not.toHaveBeenCalled();
    expect(screen.getByText("Choose a location to download the file.")).toBeInTheDocument();
  });

  it("Cancel sends nothing", async () => {
    const { agent, onClick, host } = openPrompt();
    fireEvent.click(screen.getByText("Cancel"));
    await elapse();
    expect(onClick).toHaveBeenCalledTimes(1);
    expect(host.getFolder).not.toHaveBeenCalled();
    expect(agent.requests).toEqual([]);
  });
});
