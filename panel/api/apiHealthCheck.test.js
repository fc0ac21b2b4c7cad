import { afterEach, describe, expect, it, vi } from "vitest";
import { apiHealthCheck } from "./apiHealthCheck.js";
import { createAppStore } from "../store/createAppStore.js";
import { createInitialState } from "../store/initialState.js";
import { REFUSED, fakeServices, heldReply } from "../testing/fakeServices.js";
import { settings } from "../settings.js";

afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

// Starts from an earlier check that found the agent down and too old, so every flag change shows.
const afterFailedCheck = {
  ...createInitialState(),
  tesmar_sync_up: false,
  tesmar_sync_supported: false,
};

async function flagsAfterCheck(state) {
  const store = createAppStore(state);
  await apiHealthCheck(store.dispatch);
  const { tesmar_sync_up, tesmar_sync_supported, tesmar_sync_not_answering } = store.getState();
  return { tesmar_sync_up, tesmar_sync_supported, tesmar_sync_not_answering };
}

describe("apiHealthCheck", () => {
  it.each([
    [
      "a supported version",
      '{"status":"success","data":{"version":"2022.1.0"}}',
      true,
      true,
      false,
    ],
    ["an old version", '{"status":"success","data":{"version":"2022.0.9"}}', true, false, false],
    // The agent is there, but its answer cannot be read: not answering, never missing.
    ["success without a version", '{"status":"success","data":{}}', true, false, true],
    ["status error", '{"status":"error","error":{"message":"x"}}', true, false, true],
    ["no result record", "", true, false, true],
    ["an error page", "<html>Internal error</html>", true, false, true],
  ])("on %s", async (_, body, up, supported, notAnswering) => {
    fakeServices({ unrouted: body });
    expect(await flagsAfterCheck(afterFailedCheck)).toEqual({
      tesmar_sync_up: up,
      tesmar_sync_supported: supported,
      tesmar_sync_not_answering: notAnswering,
    });
  });

  it("calls a slow agent not answering, never missing, once the time limit has passed", async () => {
    vi.useFakeTimers();
    fakeServices({ unrouted: heldReply().reply });
    const store = createAppStore({ ...afterFailedCheck, tesmar_sync_not_answering: false });
    const check = apiHealthCheck(store.dispatch);
    await vi.advanceTimersByTimeAsync(settings.requestTimeLimitMs - 1);
    expect(store.getState().tesmar_sync_not_answering).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    await check;
    expect(store.getState()).toMatchObject({
      tesmar_sync_up: true,
      tesmar_sync_supported: false,
      tesmar_sync_not_answering: true,
    });
  });

  it("asks the agent's version without any headers", async () => {
    const fetch = fakeServices({
      unrouted: '{"status":"success","data":{"version":"2022.1.0"}}',
    }).fetch;
    await flagsAfterCheck(createInitialState());
    expect(fetch).toHaveBeenCalledWith(
      "http://127.0.0.1:3001/api/v1/info/version",
      expect.objectContaining({ method: "GET", headers: undefined }),
    );
  });

  it("on a refused connection marks the agent down and keeps the version verdict", async () => {
    fakeServices({ unrouted: REFUSED });
    expect(
      await flagsAfterCheck({ ...createInitialState(), tesmar_sync_not_answering: true }),
    ).toEqual({
      tesmar_sync_up: false,
      tesmar_sync_supported: true,
      tesmar_sync_not_answering: false,
    });
  });

  it("on a status error leaves a working agent as it was", async () => {
    fakeServices({ unrouted: '{"status":"error","error":{"message":"x"}}' });
    expect(await flagsAfterCheck(createInitialState())).toMatchObject({
      tesmar_sync_up: true,
      tesmar_sync_supported: true,
    });
  });
});
