// The version-control server's depot: every file's revisions and the numbered changes that made them.

export class Depot {
  constructor({ firstChange = 1000 } = {}) {
    this.files = new Map(); // depot path -> list of revisions, oldest first
    this.changes = new Map(); // change number -> change record
    this.nextChange = firstChange;
  }

  /** The newest revision of a file, deleted or not; null when the depot never had it. */
  head(depotPath) {
    const revisions = this.files.get(depotPath);
    return revisions ? revisions[revisions.length - 1] : null;
  }

  headRev(depotPath) {
    return this.head(depotPath)?.rev ?? 0;
  }

  revision(depotPath, rev) {
    return this.files.get(depotPath)?.[rev - 1] ?? null;
  }

  revisions(depotPath) {
    return this.files.get(depotPath) ?? [];
  }

  /** True when the file's head revision is a live (not deleted) file. */
  exists(depotPath) {
    const head = this.head(depotPath);
    return head !== null && head.action !== "delete";
  }

  /** Live files below a folder of the depot (a stream or a folder in one), in path order. */
  liveFilesUnder(folderPath) {
    const prefix = folderPath.endsWith("/") ? folderPath : `${folderPath}/`;
    return [...this.files.keys()].filter((p) => p.startsWith(prefix) && this.exists(p)).sort();
  }

  /** True when a folder of the depot ever held a file, deleted ones included. */
  everHadFilesUnder(folderPath) {
    const prefix = folderPath.endsWith("/") ? folderPath : `${folderPath}/`;
    return [...this.files.keys()].some((p) => p.startsWith(prefix));
  }

  /**
   * Records one change: `files` are { depotPath, action ("add", "edit" or "delete"), content }.
   * Returns the change record; each file gets its next revision.
   */
  submit({ user, client, description, time = new Date(), files }) {
    const change = { id: this.nextChange++, user, client, description, time, files: [] };
    for (const { depotPath, action, content } of files) {
      const revisions = this.files.get(depotPath) ?? [];
      const revision = {
        rev: revisions.length + 1,
        action,
        content: action === "delete" ? Buffer.alloc(0) : Buffer.from(content),
        change,
      };
      revisions.push(revision);
      this.files.set(depotPath, revisions);
      change.files.push({ depotPath, rev: revision.rev, action });
    }
    this.changes.set(change.id, change);
    return change;
  }
}
