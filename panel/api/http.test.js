import { afterEach, describe, expect, it, vi } from "vitest";
import { get, post, put } from "./http.js";
import { REFUSED, fakeServices, answered } from "../testing/fakeServices.js";

afterEach(() => vi.unstubAllGlobals());

describe("HTTP client", () => {
  it.each([
    ["an empty body", "", 200, ""],
    ["a plain word", "OK", 200, "OK"],
    [
      "an HTML error page",
      "<html><body>Bad Gateway</body></html>",
      502,
      "<html><body>Bad Gateway</body></html>",
    ],
    [
      "a JSON result",
      '{"status":"success","data":{"version":"2022.1.0"}}',
      200,
      { status: "success", data: { version: "2022.1.0" } },
    ],
    [
      "a 500 answer with a JSON result",
      '{"status":"fail","error":{"message":"x"}}',
      500,
      { status: "fail", error: { message: "x" } },
    ],
    ["a JSON text", '"done"', 200, "done"],
  ])("reads %s regardless of the status", async (_, body, status, expected) => {
    vi.spyOn(console, "log").mockImplementation(() => {});
    fakeServices({ unrouted: answered(status, body) });
    expect(await get({ url: "http://127.0.0.1:3001/x" })).toEqual(expected);
  });

  it("reads an answer that arrives in pieces, a character split between two of them", async () => {
    const bytes = new TextEncoder().encode('{"name":"café ✓","path":"a/b"}');
    const cut = bytes.indexOf(0xc3) + 1; // inside the two bytes of "é"
    const pieces = [bytes.slice(0, cut), bytes.slice(cut, cut + 9), bytes.slice(cut + 9)];
    const body = new ReadableStream({
      start(controller) {
        for (const piece of pieces) controller.enqueue(piece);
        controller.close();
      },
    });
    vi.stubGlobal(
      "fetch",
      vi.fn(async () => new Response(body)),
    );
    expect(await get({ url: "http://127.0.0.1:3001/x" })).toEqual({
      name: "café ✓",
      path: "a/b",
    });
  });

  it("writes an answer that is no JSON to the console", async () => {
    const log = vi.spyOn(console, "log").mockImplementation(() => {});
    fakeServices({ unrouted: "not json" });
    await get({ url: "http://127.0.0.1:3001/x" });
    expect(log).toHaveBeenCalledWith(expect.any(SyntaxError), "not json");
  });

  it.each([
    ["get", get, "GET", undefined],
    ["post", post, "POST", '{"files":["a"]}'],
    ["put", put, "PUT", '{"Client":"w"}'],
  ])("%s sends its method, the headers and the body unchanged", async (_, send, method, body) => {
    const fetch = fakeServices({ unrouted: "" }).fetch;
    const headers = { "Content-Type": "application/json" };
    await send({ url: "http://127.0.0.1:3002/api/v1/x", headers, body });
    expect(fetch).toHaveBeenCalledWith("http://127.0.0.1:3002/api/v1/x", {
      method,
      headers,
      body,
    });
  });

  it("fails a refused connection with 'Network request failed', keeping the engine's error", async () => {
    fakeServices({ unrouted: REFUSED });
    const failure = await get({ url: "http://127.0.0.1:3001/x" }).catch((error) => error);
    expect(failure.message).toContain("Network request failed");
    expect(failure.cause).toEqual(new TypeError("Failed to fetch"));
  });
});
