import { describe, expect, it, vi } from "vitest";
import { createAppStore } from "./createAppStore.js";
import { createInitialState } from "./initialState.js";

const workspace = { client: "alice_art", Root: "/home/alice/art" };

// A logged-in user deep inside an asset, with every field set.
const assetState = {
  ...createInitialState(),
  damUrl: "https://dam.example.com",
  account_key: "key-1",
  user: "alice",
  qzport: "ssl:zorvex:1666",
  qzcharset: "utf8",
  company: "acme",
  project_id: "p1",
  repository_id: "art",
  stream: "//demo_stream/art/main",
  stream_creator: "bob",
  workspaces: [workspace],
  qzclient: workspace,
  file: "//demo_stream/art/main/hero.blend",
  file_name: "hero.blend",
  tags: ["hero"],
  comments: [{ id: 1 }],
  head_changelist: "42",
  local_file: "/home/alice/art/hero.blend",
  broadcast_message: "offline",
};

function dispatched(state, action) {
  const store = createAppStore(state);
  store.dispatch(action);
  return store.getState();
}

describe("store", () => {
  it("starts with both sync agent flags up, empty texts and lists, and no company or workspaces", () => {
    const state = createAppStore().getState();
    expect(state).toEqual({
      damUrl: "",
      account_key: "",
      user: "",
      qzport: "",
      qzclient: "",
      qzcharset: "",
      project_id: "",
      repository_id: "",
      tags: [],
      comments: [],
      file: "",
      local_file: "",
      file_name: "",
      head_changelist: "",
      stream: "",
      stream_creator: "",
      tesmar_sync_up: true,
      tesmar_sync_supported: true,
      broadcast_message: "",
    });
    expect("company" in state).toBe(false);
    expect("workspaces" in state).toBe(false);
  });

  it.each([
    ["updateAccountKey", { account_key: "k2" }],
    [
      "updateDAMLogin",
      {
        damUrl: "http://d",
        account_key: "k2",
        user: "u",
        qzport: "p",
        qzcharset: "c",
        company: "co",
      },
    ],
    ["updateQZCLIENT", { qzclient: { client: "w2", Root: "/w2" } }],
    ["updateQZPORT", { qzport: "ssl:other:1666" }],
    ["updateProjectId", { project_id: "p2" }],
    [
      "updateRepositoryId",
      { repository_id: "r2", stream: "//s", stream_creator: "c", workspaces: [], qzclient: "" },
    ],
    [
      "updateCurrentFileInfo",
      { file: "//f", file_name: "f", tags: ["t"], comments: [], head_changelist: "7" },
    ],
    ["updateLocalFile", { local_file: "/tmp/f.blend" }],
    ["updateBroadcast", { broadcast_message: "" }],
    ["updateTesmarSyncStatus", { tesmar_sync_up: false }],
    ["updateTesmarSyncSupported", { tesmar_sync_supported: false }],
    [
      "updateFromRecentAsset",
      {
        project_id: "p3",
        repository_id: "r3",
        stream: "//s3",
        stream_creator: "c3",
        workspaces: [workspace],
        qzclient: workspace,
        file: "//f3",
        file_name: "f3",
        tags: [],
        comments: [],
        head_changelist: "",
      },
    ],
  ])("%s replaces exactly its fields from the payload", (type, payload) => {
    expect(dispatched(assetState, { type, payload })).toEqual({ ...assetState, ...payload });
  });

  it("ignores payload members that the action does not own", () => {
    const payload = { project_id: "p2", account_key: "stolen" };
    const state = dispatched(assetState, { type: "updateProjectId", payload });
    expect(state.account_key).toBe("key-1");
  });

  it("makes a named field absent when its payload member is missing", () => {
    const state = dispatched(assetState, {
      type: "updateDAMLogin",
      payload: { damUrl: "http://d", account_key: "k", user: "u", qzport: "p", qzcharset: "c" },
    });
    expect("company" in state).toBe(false);
  });

  const ladderCases = [
    ["clearAsset", { file: "", file_name: "", tags: [], comments: [] }],
    [
      "clearCollection",
      { file: "", file_name: "", tags: [], comments: [], repository_id: "", qzclient: "" },
    ],
    [
      "clearProject",
      {
        file: "",
        file_name: "",
        tags: [],
        comments: [],
        repository_id: "",
        qzclient: "",
        project_id: "",
        stream: "",
        stream_creator: "",
      },
    ],
  ];
  it.each(ladderCases)("%s empties its rung of the ladder and keeps the rest", (type, emptied) => {
    expect(dispatched(assetState, { type })).toEqual({ ...assetState, ...emptied });
  });

  it("clearCollection after a collection was chosen keeps the stream, its creator and the project", () => {
    const store = createAppStore({ ...createInitialState(), account_key: "k", project_id: "p1" });
    store.dispatch({
      type: "updateRepositoryId",
      payload: {
        repository_id: "art",
        stream: "//demo_stream/art/main",
        stream_creator: "bob",
        workspaces: [workspace],
        qzclient: workspace,
      },
    });
    store.dispatch({ type: "clearCollection" });
    expect(store.getState()).toMatchObject({
      repository_id: "",
      qzclient: "",
      stream: "//demo_stream/art/main",
      stream_creator: "bob",
      project_id: "p1",
    });
  });

  it("clearAll returns to a fresh initial state, without company or workspaces", () => {
    const store = createAppStore(assetState);
    store.dispatch({ type: "updateTesmarSyncStatus", payload: { tesmar_sync_up: false } });
    store.dispatch({ type: "clearAll" });
    expect(store.getState()).toEqual(createInitialState());
    expect("company" in store.getState()).toBe(false);

    store.dispatch({ type: "updateProjectId", payload: { project_id: "p1" } });
    expect(store.getState().account_key).toBe("");
  });

  it("sessionExpired clears as clearAll does and keeps why, until the next login", () => {
    const store = createAppStore(assetState);
    store.dispatch({ type: "sessionExpired" });
    expect(store.getState()).toEqual({ ...createInitialState(), session_expired: true });
    store.dispatch({
      type: "updateDAMLogin",
      payload: { damUrl: "http://d", account_key: "k", user: "u", qzport: "p", qzcharset: "c" },
    });
    expect("session_expired" in store.getState()).toBe(false);
  });

  it("clearAll gives lists that are not shared with later stores", () => {
    const store = createAppStore(assetState);
    store.dispatch({ type: "clearAll" });
    store.getState().tags.push("leak");
    expect(createInitialState().tags).toEqual([]);
  });

  it("updateFromRecentAsset on a logged-in store sets project, collection and file together", () => {
    const store = createAppStore({ ...createInitialState(), account_key: "k" });
    store.dispatch({
      type: "updateFromRecentAsset",
      payload: {
        project_id: "p1",
        repository_id: "art",
        file: "//demo_stream/art/main/hero.blend",
      },
    });
    const { account_key, project_id, repository_id, file } = store.getState();
    expect([account_key, project_id, repository_id, file].every(Boolean)).toBe(true);
  });

  it("calls subscribers on every dispatch, also when an unknown action leaves the state as it was", () => {
    const store = createAppStore(assetState);
    const subscriber = vi.fn();
    store.subscribe(subscriber);
    store.dispatch({ type: "noSuchAction", payload: { file: "x" } });
    expect(store.getState()).toBe(assetState);
    store.dispatch({ type: "clearAsset" });
    expect(subscriber).toHaveBeenCalledTimes(2);
  });
});
