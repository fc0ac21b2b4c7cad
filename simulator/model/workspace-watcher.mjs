// The agent's file watcher: while a workspace is watched, a file saved under its root becomes
// opened for edit. It polls file sizes and times, which works the same on every file system.

export class WorkspaceWatcher {
  constructor(workspaces, { intervalMs = 250 } = {}) {
    this.workspaces = workspaces;
    this.intervalMs = intervalMs;
    this.watched = new Set();
    this.timer = null;
  }

  watch(workspace) {
    this.watched.add(workspace);
    workspace.watched = true;
    if (!this.timer) {
      this.timer = setInterval(() => this.scan(), this.intervalMs);
      this.timer.unref();
    }
  }

  unwatch(workspace) {
    this.watched.delete(workspace);
    workspace.watched = false;
    if (this.watched.size === 0) this.stop();
  }

  scan() {
    for (const workspace of this.watched) this.workspaces.openSavedFiles(workspace);
  }

  /** Ends all watching, as when the agent stops. */
  stop() {
    clearInterval(this.timer);
    this.timer = null;
    for (const workspace of this.watched) workspace.watched = false;
    this.watched.clear();
  }
}
