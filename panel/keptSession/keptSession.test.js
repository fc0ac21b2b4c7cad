import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { fakeSecretStore, storage } from "uxp";
import { createAppStore } from "../store/createAppStore.js";
import { createInitialState } from "../store/initialState.js";
import {
  clearAll,
  clearAsset,
  sessionExpired,
  updateDAMLogin,
  updateProjectId,
} from "../store/actions.js";
import {
  forgetKeptSession,
  keepSession,
  readKeptSession,
  secretStoreStatus,
} from "./keptSession.js";
import { forgetKeptSessionWhenSessionEnds } from "./followSessionEnd.js";

const LOGIN = {
  damUrl: "http://127.0.0.1:8080",
  account_key: "k3y",
  user: "alice",
  qzport: "ssl:127.0.0.1:1666",
  qzcharset: "utf8",
  company: "tesmar",
};

describe("the kept session through the native side", () => {
  beforeEach(() => fakeSecretStore.reset());

  it("keeps the session's text fields only, and reads them back", async () => {
    expect(
      await keepSession({ ...LOGIN, qzport: 1666, password: "p4ss", company: undefined }),
    ).toBe(true);
    const { qzport, company, ...kept } = LOGIN;
    expect(fakeSecretStore.entry).toEqual(kept);
    expect(await readKeptSession()).toEqual(kept);
    expect(await forgetKeptSession()).toBe(true);
    expect(await readKeptSession()).toBeNull();
  });

  it("keeps nothing for a login without an account key", async () => {
    expect(await keepSession({ ...LOGIN, account_key: "" })).toBe(false);
    expect(fakeSecretStore.entry).toBeNull();
  });

  it.each([
    ["available", { state: "available" }, { available: true }],
    [
      "turned off",
      { state: "unavailable", reason: "turned-off" },
      { available: false, reason: "turned-off" },
    ],
    ["locked", { state: "unavailable", reason: "locked" }, { available: false, reason: "locked" }],
    [
      "no store",
      { state: "unavailable", reason: "no-store" },
      { available: false, reason: "no-store" },
    ],
    [
      "a reason of no known kind",
      { state: "unavailable", reason: "<b>x</b>" },
      { available: false, reason: "no-store" },
    ],
    ["no record", null, { available: false, reason: "no-store" }],
  ])("reads the store's status when %s", async (_, answer, status) => {
    vi.spyOn(storage.keptSession, "storeStatus").mockResolvedValue(answer);
    expect(await secretStoreStatus()).toEqual(status);
  });

  it.each([
    ["a session without a key", { state: "kept", session: { ...LOGIN, account_key: "" } }],
    ["a session that is no record", { state: "kept", session: "k3y" }],
    ["no store", { state: "unavailable", reason: "no-store" }],
    ["nothing kept", { state: "none" }],
  ])("finds no session in %s", async (_, answer) => {
    vi.spyOn(storage.keptSession, "read").mockResolvedValue(answer);
    expect(await readKeptSession()).toBeNull();
  });

  it("takes a native side that fails as a store that cannot be used", async () => {
    for (const call of ["storeStatus", "read", "keep", "forget"]) {
      vi.spyOn(storage.keptSession, call).mockRejectedValue(new Error("channel gone"));
    }
    expect(await secretStoreStatus()).toEqual({ available: false, reason: "no-store" });
    expect(await readKeptSession()).toBeNull();
    expect(await keepSession(LOGIN)).toBe(false);
    expect(await forgetKeptSession()).toBe(false);
  });
});

describe("a session that ends in the panel", () => {
  let forget;
  let unsubscribe;
  beforeEach(() => {
    forget = vi.spyOn(storage.keptSession, "forget");
  });
  afterEach(() => unsubscribe?.());

  it.each([
    ["a logout", [updateDAMLogin(LOGIN), clearAll()], 1],
    ["an expired session", [updateDAMLogin(LOGIN), updateProjectId("p"), sessionExpired()], 1],
    ["a login", [updateDAMLogin(LOGIN)], 0],
    ["leaving an asset", [updateDAMLogin(LOGIN), clearAsset()], 0],
    ["an expired login attempt while logged out", [sessionExpired()], 0],
    [
      "logout, login, logout",
      [updateDAMLogin(LOGIN), clearAll(), updateDAMLogin(LOGIN), clearAll()],
      2,
    ],
  ])("after %s, forgets the kept session %i times", (_, actions, forgets) => {
    const store = createAppStore(createInitialState());
    unsubscribe = forgetKeptSessionWhenSessionEnds(store);
    actions.forEach((action) => store.dispatch(action));
    expect(forget).toHaveBeenCalledTimes(forgets);
  });
});
