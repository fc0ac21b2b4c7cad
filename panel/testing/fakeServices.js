// The services as view tests of the asset view, its tabs and prompts see them: a page fetch that
// answers each request by its method and an address or address pattern, and records every request
// with its headers and parsed body.
//
// A route's answer is a record or list (sent as JSON), a text (sent as it stands), `REFUSED` (the
// request fails in transport as Chromium's does), a function of the request giving one of these,
// or a promise of one (the test decides when the reply arrives). Unrouted requests get an empty
// body, as the watcher's answers are.
import { vi } from "vitest";

export const REFUSED = Symbol("refused");

function parseBody(body) {
  if (typeof body !== "string") return body;
  try {
    return JSON.parse(body);
  } catch {
    return body;
  }
}

function matches(route, request) {
  if (route.method && route.method !== request.method) return false;
  return typeof route.url === "string" ? request.url === route.url : route.url.test(request.url);
}

export function fakeServices(routes = []) {
  const requests = [];
  const fetch = vi.fn(async (url, init = {}) => {
    const request = {
      method: init.method ?? "GET",
      url: String(url),
      headers: { ...init.headers },
      body: parseBody(init.body),
    };
    requests.push(request);
    const route = routes.find((candidate) => matches(candidate, request));
    let answer = route ? route.reply : "";
    if (typeof answer === "function") answer = answer(request);
    answer = await answer;
    if (answer === REFUSED) throw new TypeError("Failed to fetch");
    const text = typeof answer === "string" ? answer : JSON.stringify(answer);
    return new Response(text, { status: 200 });
  });
  vi.stubGlobal("fetch", fetch);
  return {
    fetch,
    requests,
    // The requests sent to one address (and method), in the order sent.
    to(url, method) {
      return requests.filter(
        (request) =>
          (typeof url === "string" ? request.url === url : url.test(request.url)) &&
          (!method || request.method === method),
      );
    },
    // Routes added later take precedence over the earlier ones.
    route(route) {
      routes.unshift(route);
    },
  };
}

// A reply the test releases when it chooses.
export function deferred() {
  let resolve;
  const promise = new Promise((settle) => (resolve = settle));
  return { promise, resolve };
}
