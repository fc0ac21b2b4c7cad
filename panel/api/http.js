// The panel's one HTTP client: every request to the sync agent and to the asset server goes
// through `get`, `post` or `put`, which read each answer as text and then as JSON where it parses.
// The services put their verdict in the answer's body; the one status consulted is 401, the asset
// server's answer to a session that has ended. A request gives up after the panel's time limit
// (settings.js), unless its caller waits for the answer however long it takes (`waitForAnswer`):
// a file transfer, or a request that changes the agent's state, whose late answer must still be
// heard (giving up on it would report as failed what the agent may yet carry out). A caller may see the entries of a long list in the answer while it arrives
// (`onEntriesSoFar`, see ./jsonReader.js).
import { requestTimeLimitMs } from "../settings.js";
import { JsonReader } from "./jsonReader.js";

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

// The answer's body, read as JSON while it arrives: chunks are decoded and their complete list
// entries parsed as they come, so that once the last byte is in little is left to do and a folder
// listing of several megabytes is shown sooner.
async function readBody(response, onEntriesSoFar, signal) {
  let told = false;
  const reader = new JsonReader({
    onEntriesSoFar:
      onEntriesSoFar &&
      ((name, entries) => {
        told = true;
        onEntriesSoFar(name, entries);
      }),
  });
  if (!response.body) {
    reader.add(await response.text());
    return reader;
  }
  const stream = response.body.getReader();
  const decoder = new TextDecoder();
  const length = bodyLength(response);
  let received = 0;
  let paintedFirst = false;
  // The engine tells of the end some milliseconds after the last byte: a body that holds all the
  // bytes its answer announced is complete at once.
  while (received !== length) {
    const { done, value } = await untilAborted(stream.read(), signal);
    if (done) break;
    received += value.byteLength;
    reader.add(decoder.decode(value, { stream: true }));
    // Chunks that came together are otherwise all read before the page paints again: the first
    // entries told are drawn and painted first, while more of an announced body is to come.
    if (told && !paintedFirst && length !== null && received < length) {
      paintedFirst = true;
      await nextPaint();
    }
  }
  reader.add(decoder.decode());
  return reader;
}

// A read of the body ends when the request is abandoned, whether or not the engine ends a body
// that has stalled after its headers.
function untilAborted(read, signal) {
  if (!signal) return read;
  return new Promise((resolve, reject) => {
    const abandon = () => reject(new DOMException("The request was abandoned.", "AbortError"));
    if (signal.aborted) abandon();
    signal.addEventListener("abort", abandon);
    read.then(resolve, reject).finally(() => signal.removeEventListener("abort", abandon));
  });
}

// A page that is not shown paints nothing, so it waits for a paint only so long.
const PAINT_WAIT_MS = 100;

// The first task after the next painted frame.
function nextPaint() {
  return new Promise((resolve) => {
    const timer = setTimeout(resolve, PAINT_WAIT_MS);
    requestAnimationFrame(() =>
      setTimeout(() => {
        clearTimeout(timer);
        resolve();
      }, 0),
    );
  });
}

// The number of bytes the body will hold, when the answer says so; unknown (null) for a body
// sent in parts, or compressed, whose announced length is not that of the bytes read here, and
// for an answer whose headers the engine filters (a cross-origin answer under web security),
// where a compression could not be seen.
function bodyLength(response) {
  if (response.type === "cors") return null;
  const encoding = response.headers.get("Content-Encoding");
  if (encoding !== null && encoding.trim().toLowerCase() !== "identity") return null;
  const announced = response.headers.get("Content-Length");
  return announced !== null && /^\s*\d+\s*$/.test(announced) ? Number(announced) : null;
}

export async function handleResponse(response, onEntriesSoFar, signal) {
  const body = await readBody(response, onEntriesSoFar, signal);
  if (body.isEmpty()) return "";
  try {
    return body.value();
  } catch (error) {
    const text = body.text();
    console.log(error, text);
    return text;
  }
}

async function send(url, init, { waitForAnswer = false, onEntriesSoFar } = {}) {
  const limitMs = waitForAnswer ? null : requestTimeLimitMs();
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
    return await handleResponse(response, onEntriesSoFar, abort.signal).catch((error) => {
      throw lostOnTheWay(error);
    });
  } finally {
    clearTimeout(timer);
  }
}

export function get({ url, headers, onEntriesSoFar }) {
  return send(url, { method: "GET", headers }, { onEntriesSoFar });
}

export function post({ url, headers, body, waitForAnswer = false }) {
  return send(url, { method: "POST", headers, body }, { waitForAnswer });
}

export function put({ url, headers, body, waitForAnswer = false }) {
  return send(url, { method: "PUT", headers, body }, { waitForAnswer });
}
