// What the browser's tests share: a logged-in store, the services' answers of a small world, and
// rendering inside a scrolling panel with the layout that jsdom lacks (a viewport height and row
// heights), so that the windowed lists show what a person would see.
import { act } from "@testing-library/react";
import { vi } from "vitest";
import { renderWithProviders } from "./renderWithProviders.jsx";
import { createInitialState } from "../store/initialState.js";
import { SCROLL_REST_MS } from "../components/browser/scrolling.js";

export const DAM = "http://dam.test:8080";
export const AGENT = "http://127.0.0.1:3001/api/v1";
export const BRIDGE = "http://127.0.0.1:3002/api/v1";

export const loggedIn = {
  ...createInitialState(),
  damUrl: DAM,
  account_key: "key-alice",
  user: "alice",
  qzport: "ssl:vc.test:1666",
  qzcharset: "utf8",
  company: "acme",
};

export const ALICE_WS = { client: "alice-vehicles-ws", Root: "/home/alice/ws/vehicles" };
export const SPARE_WS = { client: "alice-vehicles-spare", Root: "/home/alice/ws/spare" };

export const collectionsAnswer = {
  status: "success",
  data: {
    repositories: [
      {
        name: "vehicles",
        path: "//aurora_stream/vehicles/main",
        thumbnail_url: `${DAM}/covers/vehicles.png`,
        created_by: "carol",
        workspaces: [ALICE_WS, SPARE_WS],
      },
      {
        name: "ui-kit",
        path: "//aurora_stream/ui-kit/main",
        thumbnail_url: null,
        created_by: "bob",
        workspaces: [],
      },
    ],
  },
};

export function fileEntry(path, extra = {}) {
  const name = path.slice(path.lastIndexOf("/") + 1);
  return {
    id: `file:${path}`,
    type: "file",
    name,
    path,
    depot_path: `//aurora_stream/vehicles/main/${path}`,
    thumbnail_url: `${DAM}/thumbs/${name}.png`,
    tags: ["car"],
    all_comments: [],
    ref: "42",
    ...extra,
  };
}

export function folderEntry(path) {
  return { id: `folder:${path}`, type: "folder", name: path.split("/").pop(), path };
}

export const treeUrl = (collection, path = "") =>
  encodeURI(
    `${DAM}/api/qz/tree?project_id=aurora&repository_id=${collection}` +
      `&include=all_comments&file_reviews&path=${path}`,
  );

// jsdom decodes and draws no pictures: every picture decodes to a bitmap of the given size that
// the tests can count, and every canvas records what is drawn into it.
export function stubPictures({ width = 64, height = 64 } = {}) {
  const bitmaps = [];
  const decode = vi.fn(async () => {
    const bitmap = { width, height, close: vi.fn() };
    bitmaps.push(bitmap);
    return bitmap;
  });
  vi.stubGlobal("createImageBitmap", decode);
  const drawn = [];
  vi.spyOn(HTMLCanvasElement.prototype, "getContext").mockImplementation(function context() {
    const canvas = this;
    return { drawImage: (...args) => drawn.push({ canvas, args }) };
  });
  const closed = () => bitmaps.filter((bitmap) => bitmap.close.mock.calls.length > 0);
  return { decode, bitmaps, closed, drawn };
}

// jsdom lays nothing out: the panel gets a viewport height and every element a row height.
export function stubLayout({ viewport = 4000, row = 0 } = {}) {
  vi.spyOn(Element.prototype, "clientHeight", "get").mockReturnValue(viewport);
  vi.spyOn(HTMLElement.prototype, "offsetHeight", "get").mockReturnValue(row);
}

export function renderInPanel(ui, state = loggedIn) {
  return renderWithProviders(
    <div data-testid="panel" style={{ overflowY: "auto", height: "400px" }}>
      {ui}
    </div>,
    { preloadedState: state },
  );
}

// Lets answers that are due arrive and their renders finish; with `thumbnails`, also waits until
// a scrolled list has come to rest and its rows, once painted, have asked for their pictures.
export async function settle({ thumbnails = false } = {}) {
  if (thumbnails) {
    await act(async () => {
      if (vi.isFakeTimers()) await vi.advanceTimersByTimeAsync(SCROLL_REST_MS + 50);
      else await new Promise((resolve) => setTimeout(resolve, SCROLL_REST_MS + 50));
    });
    await act(() => new Promise((resolve) => requestAnimationFrame(resolve)));
  }
  for (let i = 0; i < 5; i += 1) {
    await act(async () => {
      if (vi.isFakeTimers()) await vi.advanceTimersByTimeAsync(0);
      else await new Promise((resolve) => setTimeout(resolve, 0));
    });
  }
}
