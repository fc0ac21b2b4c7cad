import { describe, expect, it, vi } from "vitest";
import { LOGGED_OUT, isExpiredLogin, loggingOut } from "./sessionExpiry.js";
import { errorText } from "./errorText.js";
import { fakeServices } from "../testing/fakeServices.js";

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
  ])("%s: %s", (_, answer, expired) => {
    expect(isExpiredLogin(answer)).toBe(expired);
  });

  it.each(Object.keys(loggingOut))("%s logs out on it and resolves to LOGGED_OUT", async (name) => {
    fakeServices({ unrouted: { status: "fail", error: { qzmessage: EXPIRED_TEXT } } });
    const dispatch = vi.fn();
    const args = name === "collections" ? [{ project: "p", headers: {} }] : [[], "d", {}];
    expect(await loggingOut[name](dispatch, ...args)).toBe(LOGGED_OUT);
    expect(dispatch).toHaveBeenCalledExactlyOnceWith({ type: "clearAll" });
  });

  it("hands any other answer back unchanged, without logging out", async () => {
    const refusal = { status: "fail", error: { message: "No access." } };
    fakeServices({ unrouted: refusal });
    const dispatch = vi.fn();
    expect(await loggingOut.upload(dispatch, [], "d", {})).toEqual(refusal);
    expect(dispatch).not.toHaveBeenCalled();
  });
});
