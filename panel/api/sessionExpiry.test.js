import { describe, expect, it, vi } from "vitest";
import { LOGGED_OUT, isExpiredLogin, loggingOut } from "./sessionExpiry.js";
import { errorText } from "./errorText.js";
import { SessionEnded, TransportError } from "./http.js";
import { answered, fakeServices } from "../testing/fakeServices.js";

const EXPIRED_TEXT = errorText.TICKET_EXP;

describe("the expired login", () => {
  it.each([
    [
      "in the version-control message",
      { status: "fail", error: { qzmessage: EXPIRED_TEXT } },
      true,
    ],
    [
      "inside the message",
      { status: "fail", error: { message: `Login failed: ${EXPIRED_TEXT}.` } },
      true,
    ],
    ["another refusal", { status: "fail", error: { message: "No access." } }, false],
    [
      "in the wrong case",
      { status: "fail", error: { message: EXPIRED_TEXT.toLowerCase() } },
      false,
    ],
    ["an agent error", { status: "error", error: { message: EXPIRED_TEXT } }, false],
    ["a success", { status: "success", data: [EXPIRED_TEXT] }, false],
    ["a text", EXPIRED_TEXT, false],
    ["nothing", undefined, false],
    ["the asset server refusing the key", new SessionEnded("u"), true],
    ["a transport failure", new TransportError(new TypeError("x")), false],
  ])("%s: %s", (_, answer, expired) => {
    expect(isExpiredLogin(answer)).toBe(expired);
  });

  // The arguments each request is called with; only their shape matters here.
  const ARGUMENTS = {
    collections: [{ project: "p", headers: {} }],
    createWorkspace: [{ name: "w", root: "/w", stream: "//s" }, {}],
    folderListing: [{ damUrl: "http://d", headers: {}, project: "p", collection: "c", path: "" }],
    versionList: [{ damUrl: "http://d", headers: {}, project: "p", collection: "c", path: "f" }],
    allProjects: ["http://d", {}],
    searchProjects: ["http://d", "x", {}],
    recentAssets: ["http://d", {}],
  };
  const argumentsOf = (name) => ARGUMENTS[name] ?? [[], "d", {}];

  it.each(
    Object.keys(loggingOut).flatMap((name) => [
      [name, "the expired-login text", { status: "fail", error: { qzmessage: EXPIRED_TEXT } }],
      [name, "a 401 answer", answered(401, { detail: "Invalid token." })],
    ]),
  )("%s ends the session on %s and resolves to LOGGED_OUT", async (name, _, reply) => {
    fakeServices({ unrouted: reply });
    const dispatch = vi.fn();
    expect(await loggingOut[name](dispatch, ...argumentsOf(name))).toBe(LOGGED_OUT);
    expect(dispatch).toHaveBeenCalledExactlyOnceWith({ type: "sessionExpired" });
  });

  it("hands any other answer back unchanged, without logging out", async () => {
    const refusal = { status: "fail", error: { message: "No access." } };
    fakeServices({ unrouted: refusal });
    const dispatch = vi.fn();
    expect(await loggingOut.upload(dispatch, [], "d", {})).toEqual(refusal);
    expect(dispatch).not.toHaveBeenCalled();
  });
});
