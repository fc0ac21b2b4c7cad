// Replaces the page's fetch with one that answers every request with the given body and status,
// and records the requests.
import { vi } from "vitest";

export function answerFetch(body, status = 200) {
  const fetch = vi.fn(async () => new Response(body, { status }));
  vi.stubGlobal("fetch", fetch);
  return fetch;
}

// A fetch that fails the way Chromium's does when nothing listens on the port.
export function refuseFetch() {
  const fetch = vi.fn(async () => {
    throw new TypeError("Failed to fetch");
  });
  vi.stubGlobal("fetch", fetch);
  return fetch;
}

// A fetch that answers by method and address ("GET http://..."): a route's value is the answer's
// body (a record is sent as JSON) or a function of the request that returns one. A request no
// route names is refused, as by a port where nothing listens.
export function routeFetch(routes) {
  const fetch = vi.fn(async (url, init = {}) => {
    const route = routes[`${init.method ?? "GET"} ${url}`];
    if (route === undefined) throw new TypeError("Failed to fetch");
    const body = typeof route === "function" ? await route(url, init) : route;
    return new Response(typeof body === "string" ? body : JSON.stringify(body));
  });
  vi.stubGlobal("fetch", fetch);
  return fetch;
}
