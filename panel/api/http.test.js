import { afterEach, describe, expect, it, vi } from "vitest";
import { NoAnswerInTime, SessionEnded, get, post, put } from "./http.js";
import {
  REFUSED,
  answered,
  arrivingReply,
  fakeServices,
  heldReply,
} from "../testing/fakeServices.js";
import { REQUEST_TIME_LIMIT_KEY, settings } from "../settings.js";

afterEach(() => {
  vi.unstubAllGlobals();
  vi.useRealTimers();
  localStorage.clear();
});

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
    ["a listing cut short", '{"children":[{"id":1},{"id"', 200, '{"children":[{"id":1},{"id"'],
    [
      "a listing with a bad entry",
      '{"children":[{"id":1},nope]}',
      200,
      '{"children":[{"id":1},nope]}',
    ],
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

  it("tells of a list's entries while the rest of the answer is on its way", async () => {
    let stream;
    const body = new ReadableStream({
      start(controller) {
        stream = controller;
        controller.enqueue(new TextEncoder().encode('{"path":"f","children":[{"n":1},{"n":2},'));
      },
    });
    vi.stubGlobal(
      "fetch",
      vi.fn(async () => new Response(body)),
    );
    const told = [];
    const answer = get({
      url: "http://127.0.0.1:3001/x",
      onEntriesSoFar: (name, entries) => told.push([name, entries]),
    });
    await vi.waitFor(() => expect(told).toEqual([["children", [{ n: 1 }, { n: 2 }]]]));
    stream.enqueue(new TextEncoder().encode('{"n":3}]}'));
    stream.close();
    expect(await answer).toEqual({ path: "f", children: [{ n: 1 }, { n: 2 }, { n: 3 }] });
    expect(told.at(-1)).toEqual(["children", [{ n: 1 }, { n: 2 }, { n: 3 }]]);
  });

  // A body whose end the engine has not told yet: `complete` says whether its bytes are taken as
  // the whole answer, from the length its headers announce.
  it.each([
    ["all the bytes announced", { "Content-Length": "16" }, true],
    [
      "all the bytes announced, not encoded",
      { "Content-Length": "16", "Content-Encoding": "identity" },
      true,
    ],
    ["no length announced", {}, false],
    ["more bytes announced", { "Content-Length": "17" }, false],
    [
      "a compressed length (of other bytes)",
      { "Content-Length": "16", "Content-Encoding": "gzip" },
      false,
    ],
    ["a length in a form not understood", { "Content-Length": "0x10" }, false],
    ["a cross-origin answer, its headers filtered", { "Content-Length": "16" }, false, "cors"],
  ])("with %s, reads a body before its end is told: %s", async (_, headers, complete, type) => {
    let stream;
    const body = new ReadableStream({
      start(controller) {
        stream = controller;
        controller.enqueue(new TextEncoder().encode('{"children":[1]'));
        controller.enqueue(new TextEncoder().encode("}"));
      },
    });
    vi.stubGlobal(
      "fetch",
      vi.fn(async () => {
        const response = new Response(body, { headers });
        if (type) Object.defineProperty(response, "type", { value: type });
        return response;
      }),
    );
    const answer = get({ url: "http://127.0.0.1:3001/x" }).then((value) => ({ value }));
    const waited = new Promise((resolve) => setTimeout(() => resolve("waiting"), 50));
    expect(await Promise.race([answer, waited])).toEqual(
      complete ? { value: { children: [1] } } : "waiting",
    );
    if (!complete) stream.enqueue(new TextEncoder().encode(" "));
    stream.close();
    expect(await answer).toEqual({ value: { children: [1] } });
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
    expect(fetch).toHaveBeenCalledWith(
      "http://127.0.0.1:3002/api/v1/x",
      expect.objectContaining({ method, headers, ...(body !== undefined && { body }) }),
    );
  });

  it("fails a refused connection with 'Network request failed', keeping the engine's error", async () => {
    fakeServices({ unrouted: REFUSED });
    const failure = await get({ url: "http://127.0.0.1:3001/x" }).catch((error) => error);
    expect(failure.message).toContain("Network request failed");
    expect(failure.cause).toEqual(new TypeError("Failed to fetch"));
  });

  it("fails a 401 answer, the asset server's word for a session that has ended", async () => {
    fakeServices({ unrouted: answered(401, { detail: "Invalid token." }) });
    await expect(get({ url: "http://127.0.0.1:8080/api/projects" })).rejects.toBeInstanceOf(
      SessionEnded,
    );
  });
});

describe("the time limit", () => {
  const URL = "http://127.0.0.1:3001/api/v1/dam/projects";

  // Starts a request whose answer is held back, and says when it settled (or that it has not).
  function heldRequest(send) {
    const held = heldReply();
    fakeServices({ unrouted: held.reply });
    const outcome = { settled: false };
    send().then(
      (answer) => Object.assign(outcome, { settled: true, answer }),
      (error) => Object.assign(outcome, { settled: true, error }),
    );
    return { outcome, release: held.release };
  }

  it.each([
    ["the shipped limit", null, settings.requestTimeLimitMs],
    ["a limit set in local storage", "2000", 2000],
    [
      "the shipped limit, for a stored value that is no number",
      "soon",
      settings.requestTimeLimitMs,
    ],
  ])("gives up on a request after %s", async (_, stored, limitMs) => {
    vi.useFakeTimers();
    if (stored !== null) localStorage.setItem(REQUEST_TIME_LIMIT_KEY, stored);
    const { outcome } = heldRequest(() => get({ url: URL }));
    await vi.advanceTimersByTimeAsync(limitMs - 1);
    expect(outcome.settled).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    expect(outcome.error).toBeInstanceOf(NoAnswerInTime);
  });

  it.each([
    ["post", () => post({ url: URL })],
    ["put", () => put({ url: URL })],
  ])("gives up on a %s after the limit too", async (_, send) => {
    vi.useFakeTimers();
    const { outcome } = heldRequest(send);
    await vi.advanceTimersByTimeAsync(settings.requestTimeLimitMs);
    expect(outcome.error).toBeInstanceOf(NoAnswerInTime);
  });

  it("gives up on an answer whose body stalls after its headers", async () => {
    vi.useFakeTimers();
    const body = arrivingReply();
    fakeServices({ unrouted: body.reply });
    const outcome = { settled: false };
    get({ url: URL }).catch((error) => Object.assign(outcome, { settled: true, error }));
    body.send('{"status":"success","data":[');
    await vi.advanceTimersByTimeAsync(settings.requestTimeLimitMs - 1);
    expect(outcome.settled).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    expect(outcome.error).toBeInstanceOf(NoAnswerInTime);
  });

  it.each([
    ["a post", () => post({ url: URL, waitForAnswer: true })],
    ["a put", () => put({ url: URL, waitForAnswer: true })],
  ])("lets %s that waits for its answer wait as long as it takes", async (_, send) => {
    vi.useFakeTimers();
    const { outcome, release } = heldRequest(send);
    await vi.advanceTimersByTimeAsync(10 * settings.requestTimeLimitMs);
    expect(outcome.settled).toBe(false);
    release({ status: "success", data: [] });
    await vi.advanceTimersByTimeAsync(0);
    expect(outcome.answer).toEqual({ status: "success", data: [] });
  });
});
