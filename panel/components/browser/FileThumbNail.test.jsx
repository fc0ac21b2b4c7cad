import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { REFUSED, answered, fakeServices } from "../../testing/fakeServices.js";
import { FileThumbNail } from "./FileThumbNail.jsx";
import { DAM, loggedIn, renderInPanel, settle, stubObjectUrls } from "../../testing/browserKit.jsx";

const THUMB = `${DAM}/thumbs/paint.png`;

describe("FileThumbNail", () => {
  let urls;
  beforeEach(() => {
    urls = stubObjectUrls();
  });
  afterEach(() => {
    document.body.innerHTML = "";
  });

  it.each([
    ["a 404 answer", answered(404, { detail: "Not found." })],
    ["a 500 answer", answered(500, "oops")],
    ["a refused connection", REFUSED],
  ])("keeps the file-type icon after %s", async (_, answer) => {
    fakeServices({ unrouted: REFUSED }).on("GET", THUMB, answer);
    const { container } = renderInPanel(<FileThumbNail name="paint.png" thumbnail={THUMB} />);
    await settle({ thumbnails: true });
    expect(container.querySelector("img")).toBeNull();
    expect(container.querySelector('[data-file-icon="PNG"]')).not.toBeNull();
    expect(urls.create).not.toHaveBeenCalled();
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
    const picture = container.querySelector("img");
    expect(picture).toHaveAttribute("src", "blob:picture-1");
    expect(picture).toHaveAttribute("width", "36");
  });

  it("asks for a picture on another address without the account key, and shows it", async () => {
    const elsewhere = "http://127.0.0.1:9999/thumbnails/paint.png";
    const services = fakeServices({ unrouted: REFUSED }).on("GET", elsewhere, "PNG bytes");
    const { container } = renderInPanel(<FileThumbNail name="paint.png" thumbnail={elsewhere} />);
    await settle({ thumbnails: true });
    expect(services.to("GET", elsewhere)).toHaveLength(1);
    expect(services.requests[0].headers).toEqual({});
    expect(container.querySelector("img")).toHaveAttribute("src", "blob:picture-1");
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
    shown.unmount();
    expect(urls.revoke).toHaveBeenCalledWith("blob:picture-1");
    gone.unmount();
    release("PNG bytes");
    await settle({ thumbnails: true });
    expect(urls.create).toHaveBeenCalledTimes(1);
  });
});
