// The account key goes only to the DAM server the user logged in to. A listing may name thumbnails
// on any address: in the real window, a thumbnail on a second local address (another port) is
// asked for without the key and still shown, while one on the DAM's own address carries the key.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startPanelSession } from "./harness/panelflows.mjs";
import { waitFor } from "./harness/wait.mjs";

const ELSEWHERE = "//aurora_stream/vehicles/main/renders/turntable.gif";

describe("the account key in the real window", () => {
  let session;

  beforeAll(async () => {
    session = await startPanelSession();
    session.control.thumbnailElsewhere(ELSEWHERE);
    await session.logIn();
  });
  afterAll(async () => {
    await session?.stop();
  });

  it("is sent with a thumbnail on the DAM's address and never to another address", async () => {
    const { panel, control } = session;
    await session.clickWhenShown('[data-section="projects"] [data-index]', {
      text: "Aurora Racing",
    });
    await session.clickWhenShown("#collection-div", { text: "vehicles" });
    await session.clickWhenShown('[data-section="listing"] [data-row="folder"]', {
      text: "renders",
    });
    const thumbnailAsks = (service) =>
      control.requests({ service }).filter((request) => request.path.includes("/thumbnails/"));
    await waitFor(() => thumbnailAsks("thumbnails").length > 0 && thumbnailAsks("dam").length > 0, {
      what: "thumbnails asked for on both addresses",
    });

    const [live] = [...session.simulator.world.sessions.byKey.values()].filter(
      (s) => s.user === "alice" && !s.expired,
    );
    for (const ask of thumbnailAsks("dam")) {
      expect(ask.headers.authorization).toBe(`"account_key='${live.key}'"`);
    }
    for (const ask of thumbnailAsks("thumbnails")) {
      expect(ask.headers.authorization).toBeUndefined();
      expect(JSON.stringify(ask.headers)).not.toContain(live.key);
    }
    // Fetched without the key, the picture still shows in place of the file-type icon.
    await panel.waitForPage(
      `[...document.querySelectorAll('[data-section="listing"] [data-row="file"]')].some((row) =>
        row.textContent.includes("turntable.gif") && row.querySelector("canvas"))`,
    );
  });
});
