// A stand-in for the sync agent and the asset server in the browser's unit tests: the page's fetch
// answers by method and address from the routes a test sets (with any status, so pictures can be
// refused), records every request, and fails like Chromium ("Failed to fetch") where no route
// matches. An answer can be held back to arrive late.
import { vi } from "vitest";

// A text pattern names one address exactly, or every address it begins when it ends in "*".
function matches(pattern, url) {
  if (pattern instanceof RegExp) return pattern.test(url);
  return pattern.endsWith("*") ? url.startsWith(pattern.slice(0, -1)) : url === pattern;
}

function bodyOf(answer) {
  const { body } = answer;
  if (body === undefined) return "";
  // Pictures are given as text: jsdom's Blob is not one that the fetch Response can read.
  return typeof body === "string" ? body : JSON.stringify(body);
}

export function fakeServices() {
  const routes = [];
  const requests = [];
  const fetch = vi.fn(async (url, init = {}) => {
    const request = {
      url: String(url),
      method: init.method ?? "GET",
      headers: init.headers ?? {},
      body: init.body,
      json: () => JSON.parse(init.body),
    };
    requests.push(request);
    // The newest route wins, so a test can replace an answer set earlier.
    const route = [...routes]
      .reverse()
      .find((r) => r.method === request.method && matches(r.pattern, request.url));
    if (!route) throw new TypeError("Failed to fetch");
    const answer = await (typeof route.answer === "function"
      ? route.answer(request)
      : route.answer);
    if (answer instanceof Error) throw answer;
    return new Response(bodyOf(answer), { status: answer.status ?? 200 });
  });
  vi.stubGlobal("fetch", fetch);

  return {
    fetch,
    requests,
    /** `answer`: { status, body } or an operation of the request giving one (or a promise). */
    on(method, pattern, answer) {
      routes.push({ method, pattern, answer });
      return this;
    },
    to(method, pattern) {
      return requests.filter((r) => r.method === method && matches(pattern, r.url));
    },
  };
}

// An answer held back until the test lets it arrive.
export function heldAnswer() {
  let release;
  const promise = new Promise((resolve) => {
    release = resolve;
  });
  return { answer: () => promise, release };
}
