// The log of every request that reached one of the services, for tests to assert on.

export class RequestLog {
  constructor() {
    this.entries = [];
  }

  add(entry) {
    this.entries.push(entry);
    return entry;
  }

  /** Entries that match every given field: `service`, `method`, `path` (without the query). */
  find({ service, method, path } = {}) {
    return this.entries.filter(
      (e) =>
        (service === undefined || e.service === service) &&
        (method === undefined || e.method === method.toUpperCase()) &&
        (path === undefined || e.path === path),
    );
  }

  clear() {
    this.entries = [];
  }
}
