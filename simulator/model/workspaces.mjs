// Workspaces of the sync agent and the version-control operations on them: files are real files
// under the workspace root, and the agent keeps per workspace which revision it has of each file
// (`have`), which files are opened and how, and which opened files wait for a resolve.
import {
  existsSync,
  mkdirSync,
  readdirSync,
  readFileSync,
  rmSync,
  statSync,
  writeFileSync,
} from "node:fs";
import path from "node:path";

import { AgentError, MERGES_PENDING, OUT_OF_DATE } from "./result-record.mjs";

/** Files that editors leave beside the real ones; reconcile does not offer them for add. */
function isEditorLeftover(name) {
  return (
    name.startsWith(".") || name.endsWith(".blend1") || name.endsWith("@") || name.endsWith("~")
  );
}

function statKey(localPath) {
  try {
    const stat = statSync(localPath);
    return `${stat.mtimeMs}:${stat.size}`;
  } catch {
    return null;
  }
}

export class Workspaces {
  constructor({ depot, catalog, otherUsers }) {
    this.depot = depot;
    this.catalog = catalog;
    this.otherUsers = otherUsers;
    this.byName = new Map();
  }

  create({ Client, Root, Stream, Options, owner }) {
    if (typeof Client !== "string" || !/^[^\s/@#%*]+$/.test(Client)) {
      throw new AgentError(`Invalid workspace name '${Client}'.`);
    }
    if (typeof Root !== "string" || !path.isAbsolute(Root)) {
      throw new AgentError(`Workspace root '${Root}' must be an absolute path.`);
    }
    if (!this.catalog.collections.has(Stream)) {
      throw new AgentError(`Stream '${Stream}' doesn't exist.`);
    }
    const existing = this.byName.get(Client);
    if (existing && existing.owner !== owner) {
      throw new AgentError(`Workspace '${Client}' is owned by '${existing.owner}'.`);
    }
    const workspace = existing ?? {
      client: Client,
      have: new Map(), // depot path -> revision number on disk
      opened: new Map(), // depot path -> { action, locked }
      resolvePending: new Set(),
      agentWrites: new Map(), // depot path -> size and time of the last write by the agent
      config: null,
      watched: false,
      createdAt: new Date(),
    };
    Object.assign(workspace, { root: path.resolve(Root), stream: Stream, options: Options, owner });
    this.byName.set(Client, workspace);
    return workspace;
  }

  get(client) {
    return this.byName.get(client) ?? null;
  }

  ownedBy(user, stream) {
    return [...this.byName.values()].filter((w) => w.owner === user && w.stream === stream);
  }

  /** The record that the collection list carries for a workspace. */
  recordOf(workspace) {
    return {
      client: workspace.client,
      Root: workspace.root,
      Stream: workspace.stream,
      Owner: workspace.owner,
      Options: workspace.options,
    };
  }

  // --- paths --------------------------------------------------------------------------------

  /** Checks that a depot path lies in the workspace's stream and names no parent folder. */
  checkInView(workspace, depotPath) {
    const prefix = `${workspace.stream}/`;
    const rest =
      typeof depotPath === "string" && depotPath.startsWith(prefix)
        ? depotPath.slice(prefix.length)
        : "";
    if (
      rest === "" ||
      rest.split("/").some((part) => part === "" || part === "." || part === "..")
    ) {
      throw new AgentError(`${depotPath} - file(s) not in client view.`);
    }
    return depotPath;
  }

  localPathOf(workspace, depotPath) {
    return path.join(workspace.root, ...depotPath.slice(workspace.stream.length + 1).split("/"));
  }

  depotPathOfLocal(workspace, localPath) {
    const relative = path.relative(workspace.root, path.resolve(localPath));
    if (relative === "" || relative.startsWith("..") || path.isAbsolute(relative)) {
      throw new AgentError(`Path '${localPath}' is not under client's root '${workspace.root}'.`);
    }
    return `${workspace.stream}/${relative.split(path.sep).join("/")}`;
  }

  /** "//" + workspace name + "/" + path within the workspace, the form `opened` answers. */
  clientSyntaxOf(workspace, depotPath) {
    return `//${workspace.client}/${depotPath.slice(workspace.stream.length + 1)}`;
  }

  /** A depot path or a local path under the root, as `fstat` accepts them. */
  depotPathOfArgument(workspace, fileArgument) {
    if (typeof fileArgument !== "string" || fileArgument === "")
      throw new AgentError("No file given.");
    if (fileArgument.startsWith("//")) return this.checkInView(workspace, fileArgument);
    return this.depotPathOfLocal(workspace, fileArgument);
  }

  /** The server refuses to open a file that another user has locked, so it stays unopened here. */
  #lockedByOther(depotPath) {
    return Boolean(this.otherUsers.stateOf(depotPath).lockedBy);
  }

  #writeLocal(workspace, depotPath, content) {
    const localPath = this.localPathOf(workspace, depotPath);
    mkdirSync(path.dirname(localPath), { recursive: true });
    writeFileSync(localPath, content);
    workspace.agentWrites.set(depotPath, statKey(localPath));
    return localPath;
  }

  #removeLocal(workspace, depotPath) {
    rmSync(this.localPathOf(workspace, depotPath), { force: true });
    workspace.agentWrites.delete(depotPath);
  }

  // --- operations ---------------------------------------------------------------------------

  /**
   * `fileRevisions` are depot paths, or local paths under the root, followed by "#head",
   * "#<revision>" or nothing (the head).
   */
  sync(workspace, fileRevisions) {
    if (!Array.isArray(fileRevisions) || fileRevisions.length === 0)
      throw new AgentError("No files given to sync.");
    const records = [];
    for (const fileRevision of fileRevisions) {
      const [fileArgument, revisionText = "head"] = String(fileRevision).split("#");
      const depotPath = this.depotPathOfArgument(workspace, fileArgument);
      const headRev = this.depot.headRev(depotPath);
      const wantedRev = revisionText === "head" ? headRev : Number(revisionText);
      const wanted = this.depot.revision(depotPath, wantedRev);
      if (!wanted) throw new AgentError(`${fileRevision} - no such file(s).`);
      const haveRev = workspace.have.get(depotPath) ?? 0;
      const localPath = this.localPathOf(workspace, depotPath);
      const record = { depotFile: depotPath, clientFile: localPath, rev: String(wantedRev) };
      if (workspace.opened.has(depotPath)) {
        // An opened file keeps the user's content; a newer revision has to be merged by resolve.
        if (haveRev !== wantedRev) {
          workspace.have.set(depotPath, wantedRev);
          workspace.resolvePending.add(depotPath);
          records.push({ ...record, action: "updated", resolveNeeded: "" });
        }
        continue;
      }
      if (haveRev === wantedRev && (wanted.action === "delete" || existsSync(localPath))) continue;
      if (wanted.action === "delete") {
        this.#removeLocal(workspace, depotPath);
        workspace.have.delete(depotPath);
        records.push({ ...record, action: "deleted" });
      } else {
        this.#writeLocal(workspace, depotPath, wanted.content);
        workspace.have.set(depotPath, wantedRev);
        records.push({
          ...record,
          action: haveRev === 0 ? "added" : "updated",
          fileSize: String(wanted.content.length),
        });
      }
    }
    return records;
  }

  fstat(workspace, fileArgument) {
    const depotPath = this.depotPathOfArgument(workspace, fileArgument);
    const opened = workspace.opened.get(depotPath);
    const head = this.depot.head(depotPath);
    if (!head && !opened) throw new AgentError(`${fileArgument} - no such file(s).`);
    const record = { depotFile: depotPath, clientFile: this.localPathOf(workspace, depotPath) };
    if (head) {
      Object.assign(record, {
        headAction: head.action,
        headRev: String(head.rev),
        headChange: String(head.change.id),
        headTime: String(Math.floor(head.change.time.getTime() / 1000)),
      });
    }
    const haveRev = workspace.have.get(depotPath);
    if (haveRev) record.haveRev = String(haveRev);
    if (opened) {
      record.action = opened.action;
      record.actionOwner = workspace.owner;
      if (opened.locked) record.ourLock = "";
    }
    if (workspace.resolvePending.has(depotPath)) record.unresolved = "";
    const others = this.otherUsers.stateOf(depotPath);
    if (others.opens.length > 0) {
      record.otherOpen = String(others.opens.length);
      others.opens.forEach((o, i) => {
        record[`otherOpen${i}`] = o.who;
        record[`otherAction${i}`] = o.action;
      });
    }
    if (others.lockedBy) {
      record.otherLock = "";
      record.otherLock0 = others.lockedBy;
    }
    return [record];
  }

  opened(workspace) {
    return [...workspace.opened.entries()]
      .sort(([a], [b]) => a.localeCompare(b))
      .map(([depotPath, { action, locked }]) => {
        const record = {
          depotFile: depotPath,
          clientFile: this.clientSyntaxOf(workspace, depotPath),
          client: workspace.client,
          user: workspace.owner,
          action,
          rev: String(workspace.have.get(depotPath) ?? "none"),
          change: "default",
          type: "binary",
        };
        if (locked) record.ourLock = "";
        return record;
      });
  }

  #openedOrThrow(workspace, depotPath) {
    this.checkInView(workspace, depotPath);
    const opened = workspace.opened.get(depotPath);
    if (!opened) throw new AgentError(`${depotPath} - file(s) not opened on this client.`);
    return opened;
  }

  lock(workspace, files) {
    if (!Array.isArray(files) || files.length === 0)
      throw new AgentError("No files given to lock.");
    return files.map((depotPath) => {
      const opened = this.#openedOrThrow(workspace, depotPath);
      const lockedBy = this.otherUsers.stateOf(depotPath).lockedBy;
      if (lockedBy) throw new AgentError(`${depotPath} - already locked by ${lockedBy}`);
      opened.locked = true;
      return {
        depotFile: depotPath,
        clientFile: this.localPathOf(workspace, depotPath),
        action: "locked",
      };
    });
  }

  submit(workspace, files, description) {
    if (!Array.isArray(files) || files.length === 0) throw new AgentError("No files to submit.");
    if (typeof description !== "string" || description.trim() === "") {
      throw new AgentError("Change description missing.  You must enter one.");
    }
    const refusal = (qzmessage) => new AgentError("Submit failed.", qzmessage);
    for (const depotPath of files) {
      const { action } = this.#openedOrThrow(workspace, depotPath);
      const lockedBy = this.otherUsers.stateOf(depotPath).lockedBy;
      if (lockedBy) throw refusal(`${depotPath} - locked by ${lockedBy}`);
      if (workspace.resolvePending.has(depotPath)) throw refusal(MERGES_PENDING);
      const haveRev = workspace.have.get(depotPath) ?? 0;
      const headRev = this.depot.headRev(depotPath);
      const addOverExisting = action === "add" && this.depot.exists(depotPath);
      if ((action !== "add" && haveRev < headRev) || addOverExisting) throw refusal(OUT_OF_DATE);
    }
    const changedFiles = files.map((depotPath) => {
      const { action } = workspace.opened.get(depotPath);
      if (action === "delete") return { depotPath, action };
      const localPath = this.localPathOf(workspace, depotPath);
      if (!existsSync(localPath)) throw refusal(`${localPath} - file(s) not on client.`);
      return { depotPath, action, content: readFileSync(localPath) };
    });
    const change = this.depot.submit({
      user: workspace.owner,
      client: workspace.client,
      description,
      files: changedFiles,
    });
    for (const { depotPath, rev, action } of change.files) {
      workspace.opened.delete(depotPath);
      if (action === "delete") {
        workspace.have.delete(depotPath);
        workspace.agentWrites.delete(depotPath);
      } else {
        workspace.have.set(depotPath, rev);
        workspace.agentWrites.set(depotPath, statKey(this.localPathOf(workspace, depotPath)));
      }
    }
    return [
      {
        change: String(change.id),
        openFiles: String(change.files.length),
        locked: String(change.files.length),
      },
      ...change.files.map((f) => ({
        depotFile: f.depotPath,
        rev: String(f.rev),
        action: f.action,
      })),
      { submittedChange: String(change.id) },
    ];
  }

  /** "take-my-changes" keeps the local content; "" replaces it with the head revision. */
  resolve(workspace, files, flags) {
    if (!Array.isArray(files) || files.length === 0)
      throw new AgentError("No files given to resolve.");
    const needing = files.filter((depotPath) => {
      this.checkInView(workspace, depotPath);
      if (!workspace.opened.has(depotPath)) return false;
      const behind = (workspace.have.get(depotPath) ?? 0) < this.depot.headRev(depotPath);
      return behind || workspace.resolvePending.has(depotPath);
    });
    if (needing.length === 0) throw new AgentError("No file(s) to resolve.");
    return needing.map((depotPath) => {
      const head = this.depot.head(depotPath);
      workspace.resolvePending.delete(depotPath);
      workspace.have.set(depotPath, head.rev);
      const clientFile = this.localPathOf(workspace, depotPath);
      if (flags === "take-my-changes") {
        return { depotFile: depotPath, clientFile, how: "yours", resolveType: "content" };
      }
      // Taking the server's version leaves nothing of ours to upload, so the open goes too.
      workspace.opened.delete(depotPath);
      if (head.action === "delete") this.#removeLocal(workspace, depotPath);
      else this.#writeLocal(workspace, depotPath, head.content);
      return { depotFile: depotPath, clientFile, how: "theirs", resolveType: "content" };
    });
  }

  /** Reverts opened files; the caller has checked that their local paths name the same files. */
  revert(workspace, files) {
    if (!Array.isArray(files) || files.length === 0)
      throw new AgentError("No files given to revert.");
    for (const depotPath of files) this.#openedOrThrow(workspace, depotPath);
    return files.map((depotPath) => {
      const { action } = workspace.opened.get(depotPath);
      workspace.opened.delete(depotPath);
      workspace.resolvePending.delete(depotPath);
      const haveRev = workspace.have.get(depotPath) ?? 0;
      const had = this.depot.revision(depotPath, haveRev);
      // A reverted add keeps its file on disk; edits and deletes get the had revision back.
      if (action !== "add" && had && had.action !== "delete")
        this.#writeLocal(workspace, depotPath, had.content);
      return {
        depotFile: depotPath,
        clientFile: this.localPathOf(workspace, depotPath),
        action: "reverted",
        oldAction: action,
      };
    });
  }

  #localFilesUnder(folder) {
    if (!existsSync(folder)) return [];
    return readdirSync(folder, { withFileTypes: true }).flatMap((entry) => {
      if (isEditorLeftover(entry.name)) return [];
      const full = path.join(folder, entry.name);
      if (entry.isDirectory()) return this.#localFilesUnder(full);
      return entry.isFile() ? [full] : [];
    });
  }

  /** Opens what changed on disk since the last sync: edited, added and deleted files. */
  reconcile(workspace) {
    const newlyOpened = [];
    const open = (depotPath, action) => {
      workspace.opened.set(depotPath, { action, locked: false });
      newlyOpened.push(depotPath);
    };
    for (const localPath of this.#localFilesUnder(workspace.root)) {
      const depotPath = this.depotPathOfLocal(workspace, localPath);
      if (workspace.opened.has(depotPath) || this.#lockedByOther(depotPath)) continue;
      const haveRev = workspace.have.get(depotPath);
      if (haveRev) {
        const had = this.depot.revision(depotPath, haveRev);
        if (!readFileSync(localPath).equals(had.content)) open(depotPath, "edit");
      } else if (!this.depot.exists(depotPath)) {
        open(depotPath, "add");
      }
    }
    for (const depotPath of workspace.have.keys()) {
      const missing = !existsSync(this.localPathOf(workspace, depotPath));
      if (missing && !workspace.opened.has(depotPath) && !this.#lockedByOther(depotPath))
        open(depotPath, "delete");
    }
    return this.opened(workspace).filter((r) => newlyOpened.includes(r.depotFile));
  }

  /** The watcher's part: had files whose size or time changed since the agent wrote them. */
  openSavedFiles(workspace) {
    for (const depotPath of workspace.have.keys()) {
      if (workspace.opened.has(depotPath) || this.#lockedByOther(depotPath)) continue;
      const current = statKey(this.localPathOf(workspace, depotPath));
      if (current !== null && current !== workspace.agentWrites.get(depotPath)) {
        workspace.opened.set(depotPath, { action: "edit", locked: false });
      }
    }
  }

  /** Another user's submit lands; with `mergesPending` our opened copies were synced over it. */
  noteOtherSubmit(depotPath, { mergesPending }) {
    if (!mergesPending) return;
    const headRev = this.depot.headRev(depotPath);
    for (const workspace of this.byName.values()) {
      if (workspace.opened.has(depotPath)) {
        workspace.have.set(depotPath, headRev);
        workspace.resolvePending.add(depotPath);
      }
    }
  }
}
