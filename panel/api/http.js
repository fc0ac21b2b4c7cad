// The panel's one HTTP client: every request to the sync agent and to the asset server goes
// through `get`, `post` or `put`, which read each answer as text and then as JSON where it parses.
// The services put their verdict in the answer's body; the one status consulted is 401, the asset
// server's answer to a session that has ended. A request that is not a file transfer gives up
// after the panel's time limit (settings.js); a transfer (`transfer: true`) waits as long as it
// takes.
import { requestTimeLimitMs } from "../settings.js";

// The login recognises an unreachable sync agent by this wording; Chromium's fetch says
// "Failed to fetch" instead, so every transport failure is reported with it.
export const TRANSPORT_FAILURE_TEXT = "Network request failed";

export class TransportError extends Error {
  constructor(cause) {
    super(`${TRANSPORT_FAILURE_TEXT}: ${cause && cause.message}`);
    this.name = "TransportError";
    // Chromium 87 ignores the `cause` option of the Error constructor.
    this.cause = cause;
  }
}

// No answer came within the time limit; the request was abandoned.
export class NoAnswerInTime extends Error {
  constructor(url, limitMs) {
    super(`No answer from ${url} within ${limitMs} ms`);
    this.name = "NoAnswerInTime";
  }
}

// The service no longer accepts the session's key (status 401).
export class SessionEnded extends Error {
  constructor(url) {
    super(`The session was refused by ${url}`);
    this.name = "SessionEnded";
  }
}

const UNAUTHORIZED = 401;

// The answer's body as text. Chunks are decoded as they arrive, so that once the last byte is in
// only that chunk is left to decode: a folder listing of several megabytes is shown sooner.
async function readText(response) {
  if (!response.body) return response.text();
  const reader = response.body.getReader();
  const decoder = new TextDecoder();
  const parts = [];
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    parts.push(decoder.decode(value, { stream: true }));
  }
  parts.push(decoder.decode());
  return parts.join("");
}

export async function handleResponse(response) {
  const text = await readText(response);
  if (text === "") return text;
  try {
    return JSON.parse(text);
  } catch (error) {
    console.log(error, text);
    return text;
  }
}

async function send(url, init, transfer) {
  const limitMs = transfer ? null : requestTimeLimitMs();
  const abort = new AbortController();
  const timer = limitMs === null ? null : setTimeout(() => abort.abort(), limitMs);
  // The request or its answer failed on the way: because the time limit ran out, or otherwise.
  const lostOnTheWay = (error) =>
    abort.signal.aborted ? new NoAnswerInTime(url, limitMs) : new TransportError(error);
  try {
    const response = await fetch(url, { ...init, signal: abort.signal }).catch((error) => {
      throw lostOnTheWay(error);
    });
    if (response.status === UNAUTHORIZED) throw new SessionEnded(url);
    return await handleResponse(response).catch((error) => {
      throw lostOnTheWay(error);
    });
  } finally {
    clearTimeout(timer);
  }
}

export function get({ url, headers }) {
  return send(url, { method: "GET", headers });
}

export function post({ url, headers, body, transfer = false }) {
  return send(url, { method: "POST", headers, body }, transfer);
}

export function put({ url, headers, body }) {
  return send(url, { method: "PUT", headers, body });
}
