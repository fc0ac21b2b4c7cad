import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { act, fireEvent } from "@testing-library/react";
import { REFUSED, fakeServices } from "../../testing/fakeServices.js";
import { AssetListing } from "./AssetListing.jsx";
import { Listing } from "./useCollectionBrowser.js";
import {
  DAM,
  fileEntry,
  renderInPanel,
  settle,
  stubLayout,
  stubPictures,
} from "../../testing/browserKit.jsx";

// Every virtualizer the lists make, to look at what one keeps after its list has gone.
const virtualizers = vi.hoisted(() => []);
vi.mock("@tanstack/react-virtual", async (importOriginal) => {
  const actual = await importOriginal();
  return {
    ...actual,
    useVirtualizer: (options) => {
      const virtualizer = actual.useVirtualizer(options);
      if (!virtualizers.includes(virtualizer)) virtualizers.push(virtualizer);
      return virtualizer;
    },
  };
});

const VIEWPORT = 400;
const ROW = 62;
const entries = Array.from({ length: 10000 }, (_, i) => fileEntry(`big/asset_${i + 1}.png`));

function shownNames() {
  return [...document.querySelectorAll("[data-row] sp-text")].map((name) => name.textContent);
}

describe("a folder of 10,000 entries", () => {
  let services;
  let pictures;
  beforeEach(() => {
    stubLayout({ viewport: VIEWPORT, row: ROW });
    pictures = stubPictures();
    services = fakeServices({ unrouted: REFUSED }).on("GET", `${DAM}/thumbs/*`, "PNG bytes");
  });

  afterEach(() => {
    vi.useRealTimers();
  });

  function renderListing() {
    return renderInPanel(
      <AssetListing
        entries={entries}
        noAssets={false}
        listing={Listing.LISTED}
        onFileClick={() => {}}
        onFolderClick={() => {}}
      />,
    );
  }

  it("puts only the rows in view and a few around them in the document", async () => {
    renderListing();
    await settle({ thumbnails: true });
    const shown = shownNames();
    expect(shown[0]).toBe("asset_1.png");
    expect(shown.length).toBeGreaterThanOrEqual(Math.ceil(VIEWPORT / ROW));
    expect(shown.length).toBeLessThanOrEqual(Math.ceil(VIEWPORT / ROW) + 20);
    // The list keeps the height of all rows, so the scroll bar tells the folder's size.
    const list = document.querySelector('[data-section="listing"]').firstElementChild;
    expect(list.style.height).toBe(`${entries.length * ROW}px`);
  });

  // The engine's optimised code can keep a virtualizer alive after its list has gone: it must not
  // keep the listing's rows with it.
  it("leaves its virtualizer holding none of its rows once it goes", async () => {
    const { unmount } = renderListing();
    await settle();
    const virtualizer = virtualizers[virtualizers.length - 1];
    expect(virtualizer.getMeasurements()).toHaveLength(entries.length);
    unmount();
    expect(virtualizer.getMeasurements()).toEqual([]);
    expect(virtualizer.getVirtualItems()).toEqual([]);
  });

  it("asks for the thumbnails of shown rows only, and frees those of rows scrolled away", async () => {
    const { getByTestId } = renderListing();
    await settle({ thumbnails: true });
    const firstShown = shownNames();
    expect(services.requests).toHaveLength(firstShown.length);
    expect(pictures.decode).toHaveBeenCalledTimes(firstShown.length);

    const panel = getByTestId("panel");
    await act(async () => {
      panel.scrollTop = 5000 * ROW;
      fireEvent.scroll(panel);
    });
    // Row elements are handed to the rows scrolled in: none may show a picture of a row it held.
    expect(document.querySelectorAll('[data-section="listing"] canvas')).toHaveLength(0);
    await settle({ thumbnails: true });
    const nowShown = shownNames();
    expect(nowShown).toContain("asset_5001.png");
    expect(nowShown).not.toContain("asset_1.png");
    expect(pictures.closed()).toHaveLength(firstShown.length);
    expect(services.requests).toHaveLength(firstShown.length + nowShown.length);
  });

  it("asks nothing for rows that only fly past during a fast scroll", async () => {
    // The list's rest period is timed by the test, not by how busy the machine is.
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    const { getByTestId } = renderListing();
    await settle({ thumbnails: true });
    const panel = getByTestId("panel");
    for (const row of [1000, 2000, 3000]) {
      await act(async () => {
        panel.scrollTop = row * ROW;
        fireEvent.scroll(panel);
      });
      await settle();
    }
    await settle({ thumbnails: true });
    const asked = services.requests.map((request) => request.url);
    expect(asked.some((url) => url.includes("asset_1001.png"))).toBe(false);
    expect(asked.some((url) => url.includes("asset_2001.png"))).toBe(false);
    expect(asked.some((url) => url.includes("asset_3001.png"))).toBe(true);
  });
});
