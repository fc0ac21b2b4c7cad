// What the asset view's tests share: a logged-in store with one asset of a collection that has a
// workspace, a fake host behind the plugin API (active document, save notices, open requests,
// folder chooser), and ways to let fake time and pending replies run.
import { act } from "@testing-library/react";
import { vi } from "vitest";
import * as photoshop from "photoshop";
import * as uxp from "uxp";
import { createInitialState } from "../store/initialState.js";
import { SAVE_EVENT } from "../components/asset/useSaveFollower.js";

export const DAM_URL = "http://dam.example.test";
export const WORKSPACE = { client: "alice-aurora-vehicles-ws", Root: "/home/alice/ws" };
export const STREAM = "//aurora_stream/vehicles/main";
export const DEPOT_FILE = `${STREAM}/cars/hero car.blend`;
export const LOCAL_FILE = "/home/alice/ws/cars/hero car.blend";

export function assetState(overrides = {}) {
  return {
    ...createInitialState(),
    damUrl: DAM_URL,
    account_key: "KEY-1",
    user: "alice",
    qzport: "ssl:vcs.example.test:1666",
    qzcharset: "utf8",
    company: "acme",
    project_id: "aurora",
    repository_id: "vehicles",
    stream: STREAM,
    stream_creator: "carol",
    qzclient: WORKSPACE,
    file: DEPOT_FILE,
    file_name: "hero car.blend",
    local_file: LOCAL_FILE,
    ...overrides,
  };
}

// The plugin API as the host would drive it. `listeners` mirrors the photoshop module's list.
export function fakeHost({ activeDocument = LOCAL_FILE, folder = null } = {}) {
  const listeners = [];
  const host = {
    listeners,
    activeDocument,
    openPath: vi.spyOn(uxp.shell, "openPath").mockImplementation(() => {}),
    getFolder: vi
      .spyOn(uxp.storage.localFileSystem, "getFolder")
      .mockImplementation(async () => (folder === null ? null : { nativePath: folder })),
    // The host saved its document: every registered listener hears about it.
    save() {
      act(() => listeners.slice().forEach((listener) => listener(SAVE_EVENT)));
    },
  };
  photoshop.app.activeDocument = {
    get path() {
      return host.activeDocument;
    },
  };
  vi.spyOn(photoshop.action, "addNotificationListener").mockImplementation((events, listener) => {
    listeners.push(listener);
  });
  vi.spyOn(photoshop.action, "removeNotificationListener").mockImplementation(
    (events, listener) => {
      const index = listeners.indexOf(listener);
      if (index !== -1) listeners.splice(index, 1);
    },
  );
  return host;
}

// Fake timers for the view's timers only: the fetch answers' own machinery keeps running.
export function useViewTimers() {
  vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout", "setInterval", "clearInterval"] });
}

// Lets fake time pass and every reply and re-render that it releases complete.
export async function elapse(ms = 0) {
  await act(async () => {
    await vi.advanceTimersByTimeAsync(ms);
    for (let round = 0; round < 10; round++) await new Promise((resolve) => setImmediate(resolve));
  });
}
