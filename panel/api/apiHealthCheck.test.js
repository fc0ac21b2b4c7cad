import { afterEach, describe, expect, it, vi } from "vitest";
import { apiHealthCheck } from "./apiHealthCheck.js";
import { createAppStore } from "../store/createAppStore.js";
import { createInitialState } from "../store/initialState.js";
import { REFUSED, fakeServices } from "../testing/fakeServices.js";

afterEach(() => vi.unstubAllGlobals());

// Starts from an earlier check that found the agent down and too old, so every flag change shows.
const afterFailedCheck = {
  ...createInitialState(),
  tesmar_sync_up: false,
  tesmar_sync_supported: false,
};

async function flagsAfterCheck(state) {
  const store = createAppStore(state);
  await apiHealthCheck(store.dispatch);
  const { tesmar_sync_up, tesmar_sync_supported } = store.getState();
  return { tesmar_sync_up, tesmar_sync_supported };
}

describe("apiHealthCheck", () => {
  it.each([
    ["a supported version", '{"status":"success","data":{"version":"2022.1.0"}}', true, true],
    ["an old version", '{"status":"success","data":{"version":"2022.0.9"}}', true, false],
    ["success without a version", '{"status":"success","data":{}}', false, false],
    ["status error", '{"status":"error","error":{"message":"x"}}', false, false],
    ["no result record", "", false, false],
  ])("on %s", async (_, body, up, supported) => {
    fakeServices({ unrouted: body });
    expect(await flagsAfterCheck(afterFailedCheck)).toEqual({
      tesmar_sync_up: up,
      tesmar_sync_supported: supported,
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
    expect(await flagsAfterCheck(createInitialState())).toEqual({
      tesmar_sync_up: false,
      tesmar_sync_supported: true,
    });
  });

  it("on a status error leaves a working agent as it was", async () => {
    fakeServices({ unrouted: '{"status":"error","error":{"message":"x"}}' });
    expect(await flagsAfterCheck(createInitialState())).toEqual({
      tesmar_sync_up: true,
      tesmar_sync_supported: true,
    });
  });
});
