// The one fake of the services (sync agent, its bridge and watcher, asset server) for every panel
// test: the page's fetch answers each request from the routes the test sets, by method and
// address, and records every request.
//
//   const services = fakeServices({ unrouted: REFUSED }).on("GET", url, reply);
//
// `unrouted` must be chosen: what a request that no route names gets (`REFUSED`, the failure of a
// port where nothing listens, or an answer, such as "" for the empty answers of the watcher).
// An address is a text (exactly that address, or every address it begins when it ends in "*") or
// a regular expression; the route set last wins, so a test can replace an answer set earlier.
// A reply is a record or list (sent as JSON), a text (sent as it stands), `REFUSED`, a reply with
// another status than 200 (`answered`), a function of the request giving one of these, or a promise
// of one (`heldReply`: the test decides when it arrives); `arrivingReply` sends its body in parts.
import { vi } from "vitest";

export const REFUSED = Symbol("refused");

const STATUS = Symbol("status");

// A reply with the given HTTP status (the services put their verdict in the body, but pictures
// and some asset server answers are judged by it).
export function answered(status, body) {
  return { [STATUS]: status, body };
}

// A reply the test releases when it chooses: route `reply`, then call `release(answer)`.
export function heldReply() {
  let release;
  const reply = new Promise((resolve) => (release = resolve));
  return { reply, release };
}

// A reply whose body the test sends in parts: `send(text)`, then `end()`, or `breakOff()` as a
// connection lost in the middle of the body. It answers one request.
export function arrivingReply() {
  let body;
  const stream = new ReadableStream({ start: (controller) => (body = controller) });
  return {
    reply: new Response(stream),
    send: (text) => body.enqueue(new TextEncoder().encode(text)),
    end: () => body.close(),
    breakOff: () => body.error(new TypeError("network error")),
  };
}

function matches(pattern, url) {
  if (pattern instanceof RegExp) return pattern.test(url);
  return pattern.endsWith("*") ? url.startsWith(pattern.slice(0, -1)) : url === pattern;
}

function parsed(text) {
  if (typeof text !== "string") return text;
  try {
    return JSON.parse(text);
  } catch {
    return text;
  }
}

function responseOf(answer) {
  if (answer instanceof Response) return answer;
  const status = answer !== null && typeof answer === "object" && STATUS in answer;
  const body = status ? answer.body : answer;
  // Pictures are given as text: jsdom's Blob is not one that the fetch Response can read.
  const text = body === undefined ? "" : typeof body === "string" ? body : JSON.stringify(body);
  return new Response(text, { status: status ? answer[STATUS] : 200 });
}

// The reply, unless the page gives up on the request first (as the engine's fetch rejects then).
function abortable(reply, signal) {
  if (!signal) return reply;
  return new Promise((resolve, reject) => {
    const abort = () => reject(new DOMException("The user aborted a request.", "AbortError"));
    if (signal.aborted) abort();
    signal.addEventListener("abort", abort);
    Promise.resolve(reply).then(resolve, reject);
  });
}

export function fakeServices(options) {
  if (!options || !("unrouted" in options)) {
    throw new Error("fakeServices needs { unrouted }: REFUSED or the answer unrouted requests get");
  }
  const { unrouted } = options;
  const routes = [];
  const requests = [];
  const fetch = vi.fn(async (url, init = {}) => {
    // `text` is the body as sent, `body` the same read as JSON where it parses.
    const request = {
      method: init.method ?? "GET",
      url: String(url),
      headers: { ...init.headers },
      text: init.body,
      body: parsed(init.body),
    };
    requests.push(request);
    const route = routes.findLast(
      (r) => r.method === request.method && matches(r.url, request.url),
    );
    let answer = route ? route.reply : unrouted;
    if (typeof answer === "function") answer = answer(request);
    answer = await abortable(answer, init.signal);
    if (answer === REFUSED) throw new TypeError("Failed to fetch");
    return responseOf(answer);
  });
  vi.stubGlobal("fetch", fetch);

  return {
    fetch,
    requests,
    on(method, url, reply) {
      routes.push({ method, url, reply });
      return this;
    },
    // The requests sent with this method to this address, in the order sent.
    to(method, url) {
      return requests.filter((r) => r.method === method && matches(url, r.url));
    },
  };
}
