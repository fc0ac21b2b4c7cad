// The asset server's catalogue: projects and their members, collections (one stream each) and the
// per-file metadata that the depot does not hold (tags, comments, thumbnail kind).

export const MAINLINE = "main";

export function streamPathOf(projectId, collectionName) {
  return `//${projectId}_stream/${collectionName}/${MAINLINE}`;
}

export class Catalog {
  constructor() {
    this.projects = new Map(); // project id -> project
    this.collections = new Map(); // stream path -> collection
    this.fileMeta = new Map(); // depot path -> { id, tags, comments, thumbnail }
    this.nextFileId = 1;
  }

  addProject({ id, name, description = "", members = [], createdAt = new Date() }) {
    const project = { id, name, description, members: new Set(members), createdAt };
    this.projects.set(id, project);
    return project;
  }

  /** `cover` is true when the collection has a cover picture. */
  addCollection({ projectId, name, createdBy, cover = false, createdAt = new Date() }) {
    const path = streamPathOf(projectId, name);
    const collection = {
      id: this.collections.size + 1,
      projectId,
      name,
      path,
      createdBy,
      cover,
      createdAt,
    };
    this.collections.set(path, collection);
    return collection;
  }

  collection(projectId, name) {
    return this.collections.get(streamPathOf(projectId, name)) ?? null;
  }

  collectionsOf(projectId) {
    return [...this.collections.values()].filter((c) => c.projectId === projectId);
  }

  /** The collection whose stream holds a depot path, or null. */
  collectionOfDepotPath(depotPath) {
    const [, , depotName, collectionName, mainline] = depotPath.split("/");
    if (!depotName?.endsWith("_stream")) return null;
    return this.collections.get(`//${depotName}/${collectionName}/${mainline}`) ?? null;
  }

  /**
   * Metadata of a file, made on first use. `thumbnail` is "picture" (a generated PNG), "none"
   * (no thumbnail address), "missing" (an address that answers 404) or "elsewhere" (a generated
   * PNG on the thumbnail host, an address other than the asset server's).
   */
  metaOf(depotPath) {
    let meta = this.fileMeta.get(depotPath);
    if (!meta) {
      meta = { id: this.nextFileId++, tags: [], comments: [], thumbnail: "picture" };
      this.fileMeta.set(depotPath, meta);
    }
    return meta;
  }

  setMeta(depotPath, values) {
    Object.assign(this.metaOf(depotPath), values);
  }

  depotPathOfFileId(id) {
    for (const [depotPath, meta] of this.fileMeta) if (meta.id === id) return depotPath;
    return null;
  }
}
