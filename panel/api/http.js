// The panel's one HTTP client: every request to the sync agent and to the asset server goes
// through `get`, `post` or `put`, which read each answer as text and then as JSON where it parses.
// Status codes are not consulted: the services put their verdict in the answer's body.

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

async function send(url, init) {
  let response;
  try {
    response = await fetch(url, init);
  } catch (error) {
    throw new TransportError(error);
  }
  return handleResponse(response);
}

export function get({ url, headers }) {
  return send(url, { method: "GET", headers });
}

export function post({ url, headers, body }) {
  return send(url, { method: "POST", headers, body });
}

export function put({ url, headers, body }) {
  return send(url, { method: "PUT", headers, body });
}
