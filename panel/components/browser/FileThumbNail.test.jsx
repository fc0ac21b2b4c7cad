import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { REFUSED, answered, fakeServices } from "../../testing/fakeServices.js";
import { FileThumbNail } from "./FileThumbNail.jsx";
import { DAM, loggedIn, renderInPanel, settle, stubPictures } from "../../testing/browserKit.jsx";

const THUMB = `${DAM}/thumbs/paint.png`;

describe("FileThumbNail", () => {
  let pictures;
  beforeEach(() => {
    pictures = stubPictures();
  });
  afterEach(() => {
    document.body.innerHTML = "";
    vi.unstubAllGlobals();
  });

  it.each([
    ["a 404 answer", answered(404, { detail: "Not found." })],
    ["a 500 answer", answered(500, "oops")],
    ["a refused connection", REFUSED],
  ])("keeps the file-type icon after %s", async (_, answer) => {
    fakeServices({ unrouted: REFUSED }).on("GET", THUMB, answer);
    const { container } = renderInPanel(<FileThumbNail name="paint.png" thumbnail={THUMB} />);
    await settle({ thumbnails: true });
    expect(container.querySelector("canvas")).toBeNull();
    expect(container.querySelector('[data-file-icon="PNG"]')).not.toBeNull();
    expect(pictures.decode).not.toHaveBeenCalled();
  });

  it("keeps the file-type icon when the bytes are no picture", async () => {
    fakeServices({ unrouted: REFUSED }).on("GET", THUMB, "<html>not a picture</html>");
    pictures.decode.mockRejectedValueOnce(new DOMException("undecodable", "InvalidStateError"));
    const { container } = renderInPanel(<FileThumbNail name="paint.png" thumbnail={THUMB} />);
    await settle({ thumbnails: true });
    expect(pictures.decode).toHaveBeenCalledTimes(1);
    expect(container.querySelector("canvas")).toBeNull();
    expect(container.querySelector('[data-file-icon="PNG"]')).not.toBeNull();
  });

  it("asks once with the asset server headers and shows the picture at the element's size", async () => {
    const services = fakeServices({ unrouted: REFUSED }).on("GET", THUMB, "PNG bytes");
    const { container } = renderInPanel(
      <FileThumbNail name="paint.png" thumbnail={THUMB} recent />,
    );
    await settle({ thumbnails: true });
    expect(services.to("GET", THUMB)).toHaveLength(1);
    expect(services.requests[0].headers).toEqual({
      "Content-Type": "application/json",
      Authorization: `"account_key='${loggedIn.account_key}'"`,
    });
    const picture = container.querySelector("canvas");
    expect(picture.style.width).toBe("36px");
    expect(picture.style.height).toBe("36px");
    expect(pictures.drawn).toEqual([
      { canvas: picture, args: [pictures.bitmaps[0], 0, 0, 64, 64, 0, 0, 36, 36] },
    ]);
  });

  // The middle square of the picture covers the element, drawn at the screen's resolution.
  it.each([
    [128, 64, 1, [32, 0, 64, 64, 0, 0, 24, 24]],
    [64, 96, 1, [0, 16, 64, 64, 0, 0, 24, 24]],
    [64, 64, 2, [0, 0, 64, 64, 0, 0, 48, 48]],
    [64, 64, 1.25, [0, 0, 64, 64, 0, 0, 30, 30]],
  ])(
    "draws a %i x %i picture at scale %f into the canvas as %j",
    async (width, height, scale, args) => {
      pictures = stubPictures({ width, height });
      vi.stubGlobal("devicePixelRatio", scale);
      fakeServices({ unrouted: REFUSED }).on("GET", THUMB, "PNG bytes");
      const { container } = renderInPanel(<FileThumbNail name="paint.png" thumbnail={THUMB} />);
      await settle({ thumbnails: true });
      const picture = container.querySelector("canvas");
      expect([picture.width, picture.height]).toEqual([args[6], args[7]]);
      expect(picture.style.width).toBe("24px");
      expect(pictures.drawn.map((drawing) => drawing.args.slice(1))).toEqual([args]);
    },
  );

  it("asks for a picture on another address without the account key, and shows it", async () => {
    const elsewhere = "http://127.0.0.1:9999/thumbnails/paint.png";
    const services = fakeServices({ unrouted: REFUSED }).on("GET", elsewhere, "PNG bytes");
    const { container } = renderInPanel(<FileThumbNail name="paint.png" thumbnail={elsewhere} />);
    await settle({ thumbnails: true });
    expect(services.to("GET", elsewhere)).toHaveLength(1);
    expect(services.requests[0].headers).toEqual({});
    expect(container.querySelector("canvas")).not.toBeNull();
  });

  it("asks for nothing without an address, and shows the icon", async () => {
    const services = fakeServices({ unrouted: REFUSED });
    const { container } = renderInPanel(<FileThumbNail name="notes.txt" thumbnail={null} />);
    await settle({ thumbnails: true });
    expect(services.requests).toEqual([]);
    expect(container.querySelector('[data-file-icon="file"]')).not.toBeNull();
  });

  it("frees its picture when it goes, and one that arrives after it went is never made", async () => {
    let release;
    fakeServices({ unrouted: REFUSED })
      .on("GET", THUMB, "PNG bytes")
      .on("GET", `${DAM}/thumbs/late.png`, () => new Promise((resolve) => (release = resolve)));
    const shown = renderInPanel(<FileThumbNail name="paint.png" thumbnail={THUMB} />);
    const gone = renderInPanel(
      <FileThumbNail name="late.png" thumbnail={`${DAM}/thumbs/late.png`} />,
    );
    await settle({ thumbnails: true });
    expect(pictures.closed()).toEqual([]);
    shown.unmount();
    expect(pictures.closed()).toEqual([pictures.bitmaps[0]]);
    gone.unmount();
    release("PNG bytes");
    await settle({ thumbnails: true });
    expect(pictures.decode).toHaveBeenCalledTimes(1);
  });
});
