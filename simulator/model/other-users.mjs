// What other users of the version-control server hold on files: opens (for edit and the like) and
// locks, as `fstat` reports them in its otherOpen0 / otherAction0 / otherLock0 fields.

export class OtherUsers {
  constructor() {
    this.byDepotPath = new Map(); // depot path -> { opens: [{ who, action }], lockedBy }
  }

  stateOf(depotPath) {
    return this.byDepotPath.get(depotPath) ?? { opens: [], lockedBy: null };
  }

  #entry(depotPath) {
    const state = this.stateOf(depotPath);
    this.byDepotPath.set(depotPath, state);
    return state;
  }

  /** `who` is "user@workspace". */
  open(depotPath, who, action = "edit") {
    const state = this.#entry(depotPath);
    state.opens = state.opens.filter((o) => o.who !== who);
    state.opens.push({ who, action });
  }

  /** A lock needs an open file, so locking also opens it for edit when it is not open yet. */
  lock(depotPath, who) {
    const state = this.#entry(depotPath);
    if (!state.opens.some((o) => o.who === who)) state.opens.push({ who, action: "edit" });
    state.lockedBy = who;
  }

  /** Drops what `who` holds on the file (after a submit or a revert of theirs), or everything. */
  release(depotPath, who) {
    const state = this.stateOf(depotPath);
    if (who === undefined) {
      this.byDepotPath.delete(depotPath);
      return;
    }
    state.opens = state.opens.filter((o) => o.who !== who);
    if (state.lockedBy === who) state.lockedBy = null;
  }
}
