// The control interface of the simulator, apart from the real endpoints: it plays the other
// users, expires sessions, changes and stops the agent, switches faults on, adds bulk data and
// reads the request log.
import { contentFor } from "../model/asset-content.mjs";
import { addLargeCollection, addLargeProjectList } from "../model/large-data.mjs";

export function createControl({ world, agent, requestLog, faults }) {
  const who = (user, workspace) => `${user}@${workspace ?? `${user}-ws`}`;
  const existingFile = (depotPath) => {
    if (!world.depot.exists(depotPath)) throw new Error(`No such file in the depot: ${depotPath}`);
    return depotPath;
  };

  // The generated content cycles through a few scenes, so skip ahead until it differs from the head.
  const newerContent = (depotPath, rev) => {
    const head = world.depot.head(depotPath).content;
    let content = contentFor(depotPath, rev);
    for (let step = 1; content.equals(head) && step < 8; step++)
      content = contentFor(depotPath, rev + step);
    return content;
  };

  return {
    /** Another user opens a file (fstat then reports otherOpen0 "user@workspace", otherAction0). */
    otherUserOpens(depotPath, { user = "bob", workspace, action = "edit" } = {}) {
      world.otherUsers.open(existingFile(depotPath), who(user, workspace), action);
    },

    /** Another user locks a file (fstat then reports otherLock0 "user@workspace"). */
    otherUserLocks(depotPath, { user = "bob", workspace } = {}) {
      world.otherUsers.lock(existingFile(depotPath), who(user, workspace));
    },

    otherUserReleases(depotPath) {
      world.otherUsers.release(depotPath);
    },

    /**
     * Another user submits a newer revision. Our opened copy is then out of date; with
     * `mergesPending` it was also synced over, so a submit says merges are pending.
     */
    otherUserSubmits(
      depotPath,
      { user = "bob", workspace, description, content, mergesPending = false } = {},
    ) {
      existingFile(depotPath);
      const nextRev = world.depot.headRev(depotPath) + 1;
      const change = world.depot.submit({
        user,
        client: workspace ?? `${user}-ws`,
        description: description ?? `Revision ${nextRev} from ${user}`,
        files: [
          { depotPath, action: "edit", content: content ?? newerContent(depotPath, nextRev) },
        ],
      });
      world.otherUsers.release(depotPath, who(user, workspace));
      world.workspaces.noteOtherSubmit(depotPath, { mergesPending });
      return { change: change.id, rev: nextRev };
    },

    /** The file's thumbnail moves to the thumbnail host, an address other than the asset server's. */
    thumbnailElsewhere(depotPath) {
      world.catalog.setMeta(existingFile(depotPath), { thumbnail: "elsewhere" });
    },

    /** Expires one user's sessions, or everyone's when no user is named. */
    expireSession(user) {
      world.sessions.expire(user);
    },

    setAgentVersion(version) {
      world.agent.version = version;
    },

    stopAgent: () => agent.stop(),
    startAgent: () => agent.start(),

    /** Restarts the agent on the same ports: it forgets every session, as a real agent does. */
    async restartAgent() {
      await agent.stop();
      world.sessions.forgetAll();
      await agent.start();
    },

    /** See `Faults.add`: { service, method, path, query, kind, delayMs, record, tailBytes, times }. */
    addFault: (fault) => faults.add(fault),
    removeFault: (id) => faults.remove(id),
    clearFaults: () => faults.clear(),

    addLargeCollection: (options) => addLargeCollection(world, options),
    addLargeProjectList: (options) => addLargeProjectList(world, options),

    /** Logged requests, optionally narrowed by { service, method, path, refused }. */
    requests: (filter) => requestLog.find(filter),
    /** Each refused request as one line with its reason, oldest first. */
    refusals: () => requestLog.refusals(),
    clearRequests: () => requestLog.clear(),

    /** What the agent holds for a workspace, as plain data. */
    workspace(client) {
      const w = world.workspaces.get(client);
      if (!w) return null;
      return {
        client: w.client,
        root: w.root,
        stream: w.stream,
        owner: w.owner,
        have: Object.fromEntries(w.have),
        opened: Object.fromEntries(w.opened),
        resolvePending: [...w.resolvePending],
        watched: w.watched,
        config: w.config,
      };
    },
  };
}
