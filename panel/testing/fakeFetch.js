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
