// The asset server: project lists and search, folder listings with tags and comments, version
// lists, the recent-assets search, thumbnails, and the web pages the panel links to. Every API
// request needs an Authorization of the form "account_key='KEY'" (quotes included) naming the
// key of a live session. A request of the wrong form gets status 400 and a `detail` that names
// what is wrong, as the server's other errors do.
import { pictureFor } from "../model/png.mjs";
import { accountKeyOf, ENDED_SESSION_DETAIL } from "./account-key-header.mjs";
import { BadRequest, noteRefusal } from "./request-refusal.mjs";

function pageOfList(list, { limit, offset }) {
  const start = Number(offset) || 0;
  const count = Number(limit) || 0;
  return count > 0 ? list.slice(start, start + count) : list.slice(start);
}

const isCount = (text) => /^\d+$/.test(text);

/** Checks the query members a request must have and the values a member may hold. */
function checkQuery(query, { required = [], counts = [], choices = {} }) {
  for (const member of required) {
    if (typeof query[member] !== "string" || query[member] === "")
      throw new BadRequest(`the query member ${member} is required.`);
  }
  for (const member of counts) {
    if (query[member] !== undefined && !isCount(query[member]))
      throw new BadRequest(`${member} must be a whole number, not '${query[member]}'.`);
  }
  for (const [member, allowed] of Object.entries(choices)) {
    if (query[member] !== undefined && !allowed.includes(query[member]))
      throw new BadRequest(
        `${member} must be one of ${allowed.join(", ")}, not '${query[member]}'.`,
      );
  }
}

/** The members that the listing's `include` asks for, comma-separated, plus bare members. */
function includedOf(query) {
  const included = new Set(String(query.include ?? "").split(","));
  if (query.file_reviews !== undefined) included.add("file_reviews");
  return included;
}

function trimSlashes(text) {
  return (text ?? "").replace(/^\/+|\/+$/g, "");
}

function searchBodyOf(request) {
  const body = request.body;
  if (body === null || typeof body !== "object" || Array.isArray(body)) {
    throw new BadRequest(
      request.rawBody ? "the body must be a JSON object." : "the JSON body is missing.",
    );
  }
  if (!Array.isArray(body.types)) throw new BadRequest('types must be a list, such as ["files"].');
  for (const member of ["limit", "offset"]) {
    if (body[member] !== undefined && !(Number.isInteger(body[member]) && body[member] >= 0))
      throw new BadRequest(`${member} must be a whole number.`);
  }
  return body;
}

function escapeHtml(text) {
  return text.replace(/[&<>"']/g, (ch) => `&#${ch.codePointAt(0)};`);
}

export function assetServerRoutes(world) {
  const { catalog, depot, sessions } = world;

  const addressOf = (request) => `http://${request.headers.host}`;

  function thumbnailUrlOf(request, meta) {
    if (meta.thumbnail === "none") return null;
    if (meta.thumbnail === "elsewhere")
      return `${world.thumbnailAddress}/thumbnails/file-${meta.id}.png`;
    return `${addressOf(request)}/api/thumbnails/file-${meta.id}.png`;
  }

  function fileEntry(request, collection, depotPath, included = new Set()) {
    const head = depot.head(depotPath);
    const meta = catalog.metaOf(depotPath);
    const relative = depotPath.slice(collection.path.length + 1);
    return {
      id: meta.id,
      type: "file",
      name: relative.slice(relative.lastIndexOf("/") + 1),
      path: relative,
      depot_path: depotPath,
      thumbnail_url: thumbnailUrlOf(request, meta),
      tags: meta.tags,
      ...(included.has("all_comments") && { all_comments: meta.comments }),
      ...(included.has("file_reviews") && { file_reviews: [] }),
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
      const { authorization } = request.headers;
      const key = accountKeyOf(authorization);
      if (key === null) {
        noteRefusal(
          request,
          authorization === undefined
            ? "the Authorization header is missing."
            : `Authorization must be "account_key='<key>'" (double quotes included, no scheme word), not '${authorization}'.`,
        );
        reply.code(401).send({ detail: "Authentication credentials were not provided." });
        return reply;
      }
      request.session = sessions.liveByKey(key);
      if (!request.session) {
        noteRefusal(request, `the account key '${key}' belongs to no live session.`);
        reply.code(401).send({ detail: ENDED_SESSION_DETAIL });
        return reply;
      }
    });

    app.setErrorHandler((error, request, reply) => {
      if (!(error instanceof BadRequest)) throw error;
      noteRefusal(request, error.message);
      return reply.code(400).send({ detail: error.message });
    });

    app.get("/api/projects", async (request) => {
      checkQuery(request.query, {
        counts: ["limit", "offset"],
        choices: { order: ["asc", "desc"], sort: ["name", "id", "created_at"] },
      });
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

    // Comments and reviews come only when the query asks for them. A folder whose files were all
    // deleted stays in the depot's history: it answers as an empty folder, while a folder that
    // never held a file is not found.
    app.get("/api/qz/tree", async (request, reply) => {
      checkQuery(request.query, { required: ["project_id", "repository_id"] });
      const collection = collectionOrNull(request.query);
      if (!collection) return reply.code(404).send({ detail: "Not found." });
      const included = includedOf(request.query);
      const folder = trimSlashes(request.query.path);
      const filePath = `${collection.path}/${folder}`;
      if (folder !== "" && depot.exists(filePath)) {
        const entry = fileEntry(request, collection, filePath, included);
        const top = { path: folder, children: [entry] };
        return included.has("all_comments") ? { ...top, all_comments: entry.all_comments } : top;
      }
      const prefix = folder === "" ? `${collection.path}/` : `${filePath}/`;
      const files = depot.liveFilesUnder(prefix);
      if (folder !== "" && files.length === 0 && !depot.everHadFilesUnder(prefix))
        return reply.code(404).send({ detail: "Not found." });
      const folders = new Set();
      const fileEntries = [];
      for (const depotPath of files) {
        const rest = depotPath.slice(prefix.length);
        const slash = rest.indexOf("/");
        if (slash >= 0) folders.add(rest.slice(0, slash));
        else fileEntries.push(fileEntry(request, collection, depotPath, included));
      }
      const folderEntries = [...folders].map((name) => {
        const path = folder === "" ? name : `${folder}/${name}`;
        return { id: `folder:${path}`, type: "folder", name, path };
      });
      return { path: folder, children: [...folderEntries, ...fileEntries] };
    });

    app.get("/api/qz/commits", async (request, reply) => {
      checkQuery(request.query, {
        required: ["path", "repository_id", "project_id"],
        counts: ["limit", "offset"],
      });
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
      const body = searchBodyOf(request);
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

    app.get("/api/thumbnails/:name", thumbnailAnswer(world));

    // The web pages the panel opens in the system browser; a plain page says where one landed.
    app.get(`/${world.company}/dam/*`, async (request, reply) => {
      const where = escapeHtml(decodeURIComponent(request.url));
      return reply
        .type("text/html")
        .send(`<!doctype html><title>Tesmar DAM</title><h1>Tesmar DAM</h1><p>${where}</p>`);
    });
  };
}

// A file's thumbnail (file-ID.png) or a collection's cover (collection-ID.png), or 404.
function thumbnailAnswer({ catalog, depot }) {
  return async (request, reply) => {
    const match = /^(file|collection)-(\d+)\.png$/.exec(request.params.name);
    const id = match ? Number(match[2]) : NaN;
    let picture = null;
    if (match?.[1] === "file") {
      const depotPath = catalog.depotPathOfFileId(id);
      const live =
        depotPath &&
        depot.exists(depotPath) &&
        ["picture", "elsewhere"].includes(catalog.metaOf(depotPath).thumbnail);
      if (live) picture = pictureFor(`${depotPath}#${depot.headRev(depotPath)}`);
    } else if (match) {
      const collection = [...catalog.collections.values()].find((c) => c.id === id && c.cover);
      if (collection) picture = pictureFor(collection.path, 96);
    }
    if (!picture) return reply.code(404).send({ detail: "Not found." });
    return reply.type("image/png").send(picture);
  };
}

/**
 * The thumbnail host: pictures of files whose thumbnail lives on an address other than the asset
 * server's, served to anyone, as a content host does, and asking for no key.
 */
export function thumbnailHostRoutes(world) {
  return (app) => app.get("/thumbnails/:name", thumbnailAnswer(world));
}
