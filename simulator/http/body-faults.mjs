// Faults that change only how a route's own answer travels, so that tests can see an answer that
// arrives in parts: "held-end" sends the status, the headers (with the whole body's
// Content-Length) and all of the body but its tail at once, and the tail after `delayMs`;
// "cut-short" sends all of the body but its tail and then destroys the connection, so the client
// sees a body that ends early. The tail is the last `tailBytes` bytes (never more than the body):
// by default 1024 for "held-end" and the second half of the body for "cut-short".
import { Readable } from "node:stream";

export const BODY_FAULT_KINDS = ["held-end", "cut-short"];

const DEFAULT_HELD_TAIL_BYTES = 1024;

function tailLength({ kind, tailBytes }, bodyLength) {
  const wanted =
    tailBytes ?? (kind === "held-end" ? DEFAULT_HELD_TAIL_BYTES : Math.ceil(bodyLength / 2));
  return Math.min(wanted, bodyLength);
}

/**
 * The payload that sends `payload` (the route's serialised answer: a text, bytes or nothing) as
 * the fault wants it; to be returned from the `onSend` hook.
 */
export function sendInParts(fault, request, reply, payload) {
  const body = Buffer.from(payload ?? "");
  const sentAtOnce = body.subarray(0, body.length - tailLength(fault, body.length));
  const response = reply.raw;
  const socket = request.raw.socket;
  reply.header("content-length", String(body.length));
  let started = false;
  let timer;
  return new Readable({
    read() {
      if (started) return;
      started = true;
      // Read only once the server has set the headers: they leave now, even with nothing else.
      response.flushHeaders();
      if (sentAtOnce.length > 0) this.push(sentAtOnce);
      if (fault.kind === "held-end") {
        timer = setTimeout(() => {
          this.push(body.subarray(sentAtOnce.length));
          this.push(null);
        }, fault.delayMs);
      } else {
        // "finish" comes once the bytes sent have been handed to the system, so none is lost.
        response.once("finish", () => socket.destroy());
        this.push(null);
      }
    },
    destroy(error, callback) {
      clearTimeout(timer);
      callback(error);
    },
  });
}
