// The asset server: project lists and search, folder listings with tags and comments, version
// lists, the recent-assets search, thumbnails, and the web pages the panel links to. Every API
// request needs an Authorization of the form "account_key='KEY'" (quotes included) naming the
// key of a live session.
import { pictureFor } from "../model/png.mjs";
import { accountKeyOf } from "./account-key-header.mjs";

function pageOfList(list, { limit, offset }) {
  const start = Number(offset) || 0;
  const count = Number(limit) || 0;
  return count > 0 ? list.slice(start, start + count) : list.slice(start);
}

function trimSlashes(text) {
  return (text ?? "").replace(/^\/+|\/+$/g, "");
}

function escapeHtml(text) {
  return text.replace(/[&<>"']/g, (ch) => `&#${ch.codePointAt(0)};`);
}

export function assetServerRoutes(world) {
  const { catalog, depot, sessions } = world;

  const addressOf = (request) => `http://${request.headers.host}`;

  function fileEntry(request, collection, depotPath) {
    const head = depot.head(depotPath);
    const meta = catalog.metaOf(depotPath);
    const relative = depotPath.slice(collection.path.length + 1);
    return {
      id: meta.id,
      type: "file",
      name: relative.slice(relative.lastIndexOf("/") + 1),
      path: relative,
      depot_path: depotPath,
      thumbnail_url:
        meta.thumbnail === "none"
          ? null
          : `${addressOf(request)}/api/thumbnails/file-${meta.id}.png`,
      tags: meta.tags,
      all_comments: meta.comments,
      file_reviews: [],
      ref: String(head.change.id),
      revision: head.rev,
      size: head.content.length,
      user: head.change.user,
      modified: head.change.time.toISOString(),
    };
  }

  function collectionOrNull(query) {
    return catalog.collection(query.project_id, query.repository_id);
  }

  return (app) => {
    app.addHook("preHandler", async (request, reply) => {
      if (!request.url.startsWith("/api/")) return;
      const key = accountKeyOf(request.headers.authorization);
      if (key === null) {
        reply.code(401).send({ detail: "Authentication credentials were not provided." });
        return reply;
      }
      request.session = sessions.liveByKey(key);
      if (!request.session) {
        reply.code(401).send({ detail: "Invalid token." });
        return reply;
      }
    });

    app.get("/api/projects", async (request) => {
      const { search_term: searchTerm, sort = "name", order = "asc" } = request.query;
      let projects = [...catalog.projects.values()];
      if (searchTerm) {
        const wanted = searchTerm.toLowerCase();
        projects = projects.filter(
          (p) => p.name.toLowerCase().includes(wanted) || p.id.includes(wanted),
        );
      }
      const keyOf = (p) =>
        sort === "id" ? p.id : sort === "created_at" ? p.createdAt.toISOString() : p.name;
      projects.sort((a, b) => keyOf(a).localeCompare(keyOf(b)) * (order === "desc" ? -1 : 1));
      const results = pageOfList(projects, request.query).map((p) => ({
        id: p.id,
        name: p.name,
        description: p.description,
        created_at: p.createdAt.toISOString(),
      }));
      return { count: projects.length, next: null, previous: null, results };
    });

    app.get("/api/qz/tree", async (request, reply) => {
      const collection = collectionOrNull(request.query);
      if (!collection) return reply.code(404).send({ detail: "Not found." });
      const folder = trimSlashes(request.query.path);
      const filePath = `${collection.path}/${folder}`;
      if (folder !== "" && depot.exists(filePath)) {
        const entry = fileEntry(request, collection, filePath);
        return { path: folder, children: [entry], all_comments: entry.all_comments };
      }
      const prefix = folder === "" ? `${collection.path}/` : `${filePath}/`;
      const files = depot.liveFilesUnder(prefix);
      if (folder !== "" && files.length === 0)
        return reply.code(404).send({ detail: "Not found." });
      const folders = new Set();
      const fileEntries = [];
      for (const depotPath of files) {
        const rest = depotPath.slice(prefix.length);
        const slash = rest.indexOf("/");
        if (slash >= 0) folders.add(rest.slice(0, slash));
        else fileEntries.push(fileEntry(request, collection, depotPath));
      }
      const folderEntries = [...folders].map((name) => {
        const path = folder === "" ? name : `${folder}/${name}`;
        return { id: `folder:${path}`, type: "folder", name, path };
      });
      return { path: folder, children: [...folderEntries, ...fileEntries] };
    });

    app.get("/api/qz/commits", async (request, reply) => {
      const collection = collectionOrNull(request.query);
      const depotPath = collection ? `${collection.path}/${trimSlashes(request.query.path)}` : null;
      if (!depotPath || depot.revisions(depotPath).length === 0)
        return reply.code(404).send({ detail: "Not found." });
      const newestFirst = [...depot.revisions(depotPath)].reverse().map((r) => ({
        id: String(r.change.id),
        author: r.change.user,
        description: r.change.description,
        timestamp: r.change.time.toISOString(),
        revision: r.rev,
        action: r.action,
      }));
      const results = pageOfList(newestFirst, request.query);
      return { count: newestFirst.length, results };
    });

    app.post("/api/search", async (request) => {
      const body = request.body ?? {};
      const wantsFiles = Array.isArray(body.types) && body.types.includes("files");
      const nonEmpty = (list) => (Array.isArray(list) && list.length > 0 ? list : null);
      const projectIds = nonEmpty(body.project_ids);
      const repositoryIds = nonEmpty(body.repository_ids);
      const tags = nonEmpty(body.tag);
      const nameFilter = typeof body.filtername === "string" ? body.filtername.toLowerCase() : "";
      const hits = [];
      for (const collection of wantsFiles ? catalog.collections.values() : []) {
        if (projectIds && !projectIds.includes(collection.projectId)) continue;
        if (
          repositoryIds &&
          !repositoryIds.includes(collection.name) &&
          !repositoryIds.includes(collection.id)
        )
          continue;
        for (const depotPath of depot.liveFilesUnder(collection.path)) {
          const entry = fileEntry(request, collection, depotPath);
          if (nameFilter && !entry.name.toLowerCase().includes(nameFilter)) continue;
          if (tags && !tags.every((t) => entry.tags.includes(t))) continue;
          hits.push({ ...entry, project_id: collection.projectId, repository_id: collection.name });
        }
      }
      hits.sort(
        (a, b) => b.modified.localeCompare(a.modified) || a.depot_path.localeCompare(b.depot_path),
      );
      const results = pageOfList(hits, { limit: body.limit, offset: body.offset });
      return { results: { files: { count: hits.length, results } } };
    });

    app.get("/api/thumbnails/:name", async (request, reply) => {
      const match = /^(file|collection)-(\d+)\.png$/.exec(request.params.name);
      const id = match ? Number(match[2]) : NaN;
      let picture = null;
      if (match?.[1] === "file") {
        const depotPath = catalog.depotPathOfFileId(id);
        const live =
          depotPath && depot.exists(depotPath) && catalog.metaOf(depotPath).thumbnail === "picture";
        if (live) picture = pictureFor(`${depotPath}#${depot.headRev(depotPath)}`);
      } else if (match) {
        const collection = [...catalog.collections.values()].find((c) => c.id === id && c.cover);
        if (collection) picture = pictureFor(collection.path, 96);
      }
      if (!picture) return reply.code(404).send({ detail: "Not found." });
      return reply.type("image/png").send(picture);
    });

    // The web pages the panel opens in the system browser; a plain page says where one landed.
    app.get(`/${world.company}/dam/*`, async (request, reply) => {
      const where = escapeHtml(decodeURIComponent(request.url));
      return reply
        .type("text/html")
        .send(`<!doctype html><title>Tesmar DAM</title><h1>Tesmar DAM</h1><p>${where}</p>`);
    });
  };
}
