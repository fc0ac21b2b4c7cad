import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { fireEvent, screen } from "@testing-library/react";
import { Resolve } from "./Resolve.jsx";
import { renderWithProviders } from "../../testing/renderWithProviders.jsx";
import { REFUSED, fakeServices } from "../../testing/fakeServices.js";
import {
  DEPOT_FILE,
  WORKSPACE,
  assetState,
  elapse,
  useViewTimers,
} from "../../testing/assetKit.js";
import { api } from "../../api/endpoints.js";

function openPrompt(answers) {
  const replies = [...answers];
  const agent = fakeServices({ unrouted: "" }).on("POST", api.RESOLVE, () => replies.shift());
  const props = {
    files: [DEPOT_FILE],
    onCancel: vi.fn(),
    setQZStatus: vi.fn(),
    onFailure: vi.fn(),
  };
  renderWithProviders(<Resolve {...props} />, { preloadedState: assetState() });
  return { agent, ...props };
}

async function click(label) {
  fireEvent.click(screen.getByText(label));
  await elapse();
}

beforeEach(useViewTimers);
afterEach(() => vi.useRealTimers());

describe("Resolve", () => {
  it.each([
    { button: "Keep my version", flags: "take-my-changes", other: "Download new version" },
    { button: "Download new version", flags: "", other: "Keep my version" },
  ])(
    "$button sends its own flags, whatever was chosen before",
    async ({ button, flags, other }) => {
      const { agent, setQZStatus, onFailure } = openPrompt([
        { status: "fail" },
        { status: "success" },
      ]);
      await click(other);
      expect(setQZStatus).not.toHaveBeenCalled();
      expect(onFailure).toHaveBeenCalledTimes(1);
      // The error box's OK brings the prompt back (the Versions view's reset does); here the
      // prompt stayed, so the other button can be pressed.
      await click(button);
      const sent = agent.to("POST", api.RESOLVE);
      expect(sent).toHaveLength(2);
      expect(sent[1].body).toEqual({ files: [DEPOT_FILE], flags });
      expect(setQZStatus).toHaveBeenCalledExactlyOnceWith({ state: "none" });
    },
  );

  it("speaks for the stored workspace without server address or account key", async () => {
    const { agent } = openPrompt([{ status: "success" }]);
    await click("Keep my version");
    expect(agent.to("POST", api.RESOLVE)[0].headers).toMatchObject({
      "X-DAMURL": "undefined",
      "X-QZUSER": "alice",
      "X-QZPORT": "ssl:vcs.example.test:1666",
      "X-QZCLIENT": WORKSPACE.client,
      "X-QZROOT": WORKSPACE.Root,
      "X-QZCHARSET": "auto",
      Authorization: `"account_key='undefined'"`,
    });
  });

  it.each([
    {
      answer: "a failure",
      reply: { status: "fail", error: { message: "no" } },
      reason: "no",
    },
    {
      answer: "an unreadable body",
      reply: "<html>",
      reason: "Tesmar Sync gave an answer that could not be read.",
    },
    {
      answer: "a refused connection",
      reply: REFUSED,
      reason: "Tesmar Sync could not be reached. Check that it is running, then try again.",
    },
  ])("hands $answer to the error box, saying why", async ({ reply, reason }) => {
    vi.spyOn(console, "log").mockImplementation(() => {});
    const { setQZStatus, onCancel, onFailure } = openPrompt([reply]);
    await click("Download new version");
    expect(setQZStatus).not.toHaveBeenCalled();
    expect(onCancel).not.toHaveBeenCalled();
    expect(onFailure).toHaveBeenCalledExactlyOnceWith(`The resolve did not go through. ${reason}`);
  });

  it("Cancel hands back to the Versions view without a request", async () => {
    const { agent, onCancel } = openPrompt([]);
    await click("Cancel");
    expect(onCancel).toHaveBeenCalledTimes(1);
    expect(agent.requests).toEqual([]);
  });
});
