// The log of every request that reached one of the services, for tests to assert on.

export class RequestLog {
  /** `onRefusal(line)`, when given, hears of each refused request as it is answered. */
  constructor({ onRefusal } = {}) {
    this.entries = [];
    this.onRefusal = onRefusal;
  }

  /** An entry's request has been answered; a refused one is reported. */
  answered(entry) {
    if (entry.refusal !== null) this.onRefusal?.(RequestLog.lineOf(entry));
  }

  static lineOf(e) {
    return `${e.method} ${e.service} ${e.path} (${e.statusCode}): ${e.refusal}`;
  }

  add(entry) {
    this.entries.push(entry);
    return entry;
  }

  /**
   * Entries that match every given field: `service`, `method`, `path` (without the query), and
   * `refused` (true: only refused requests, each with its `refusal` reason; false: none of them).
   */
  find({ service, method, path, refused } = {}) {
    const wantsRefused = refused === undefined ? undefined : refused === true || refused === "true";
    return this.entries.filter(
      (e) =>
        (service === undefined || e.service === service) &&
        (method === undefined || e.method === method.toUpperCase()) &&
        (path === undefined || e.path === path) &&
        (wantsRefused === undefined || (e.refusal !== null) === wantsRefused),
    );
  }

  /** One line per refused request: method, service, path and the reason, for a test to print. */
  refusals() {
    return this.find({ refused: true }).map(RequestLog.lineOf);
  }

  clear() {
    this.entries = [];
  }
}
