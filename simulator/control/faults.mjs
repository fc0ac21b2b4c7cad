// Fault switches for the services: a matching request is answered slowly, with a body that is no
// JSON, with an empty body, with status 500 and a JSON record, as a session that has ended, not
// at all (the connection is closed, which the page sees as a refused connection), or with its own
// answer's end held back or cut off, so that tests can see how the panel copes with each request
// failing on its own.
import { BODY_FAULT_KINDS } from "../http/body-faults.mjs";

export const FAULT_KINDS = [
  "slow",
  "non-json",
  "empty",
  "status-500",
  "expired",
  "refused",
  ...BODY_FAULT_KINDS,
];

/** The services, by the names that faults and the request log use. */
export const SERVICES = ["agent", "bridge", "watcher", "dam", "thumbnails"];

function pathMatches(pattern, pathname) {
  if (pattern === undefined) return true;
  return pattern.endsWith("*") ? pathname.startsWith(pattern.slice(0, -1)) : pathname === pattern;
}

// Query members are compared as texts; a member given as null must be absent.
function queryMatches(wanted, query) {
  if (wanted === undefined) return true;
  const members = new URLSearchParams(query);
  return Object.entries(wanted).every(([name, value]) =>
    value === null ? !members.has(name) : members.get(name) === String(value),
  );
}

export class Faults {
  constructor() {
    this.active = [];
    this.nextId = 1;
  }

  /**
   * `service`, `method`, `path` and `query` narrow the requests hit (all when left out; a path
   * ending in "*" is a prefix; `query` names members and their values, null for an absent member);
   * `times` limits how many requests it hits (no limit when left out); `tailBytes` is the end of
   * the body that "held-end" holds back and "cut-short" never sends.
   */
  add({ service, method, path, query, kind, delayMs = 2000, record, tailBytes, times }) {
    if (!FAULT_KINDS.includes(kind)) throw new Error(`Unknown fault kind '${kind}'`);
    if (service !== undefined && !SERVICES.includes(service))
      throw new Error(`Unknown service '${service}'`);
    // With no tail, a fault would send the whole answer and hide that it did nothing.
    if (tailBytes !== undefined && !(Number.isInteger(tailBytes) && tailBytes > 0))
      throw new Error(`tailBytes must be a whole number above 0, not '${tailBytes}'`);
    const fault = {
      id: this.nextId++,
      service,
      method: method?.toUpperCase(),
      path,
      query,
      kind,
      delayMs,
      record,
      tailBytes,
      times,
    };
    this.active.push(fault);
    return fault.id;
  }

  remove(id) {
    this.active = this.active.filter((f) => f.id !== id);
  }

  clear() {
    this.active = [];
  }

  /** The first fault that hits this request, counted as used; or null. */
  take(service, method, pathname, query = "") {
    const fault = this.active.find(
      (f) =>
        (f.service === undefined || f.service === service) &&
        (f.method === undefined || f.method === method) &&
        pathMatches(f.path, pathname) &&
        queryMatches(f.query, query),
    );
    if (!fault) return null;
    if (fault.times !== undefined && --fault.times <= 0) this.remove(fault.id);
    return fault;
  }
}
