// Settings of the panel, as shipped: the addresses it links to, and how long it waits for a request
// that is not a file transfer before it gives up (an agent or server that hangs must not hang the
// panel).
export const settings = {
  helpUrl: "https://help.tesmar.com/dam/plugin",
  releaseNotesUrl: "https://help.tesmar.com/dam/plugin/release-notes",
  tesmarSyncDownloadUrl: "https://www.tesmar.com/dam/tesmar-sync/download",
  requestTimeLimitMs: 15000,
};

// Tests shorten the wait through this local-storage key, so that a hanging request costs them
// seconds instead of the shipped bound.
export const REQUEST_TIME_LIMIT_KEY = "request_time_limit_ms";

export function requestTimeLimitMs() {
  let stored = null;
  try {
    stored = window.localStorage.getItem(REQUEST_TIME_LIMIT_KEY);
  } catch {
    // a storage that cannot be read changes nothing
  }
  const limit = Number(stored);
  return stored !== null && Number.isFinite(limit) && limit > 0
    ? limit
    : settings.requestTimeLimitMs;
}
