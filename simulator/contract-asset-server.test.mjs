// Contract of the asset server: each request the panel sends, addressed as the panel builds it,
// and the shape of the answer it reads.
import { inflateSync } from "node:zlib";
import { describe, expect, it } from "vitest";

import { RECENT_ASSETS_BODY, call, damHeaders, setUpSimulator } from "./test-support.mjs";

let simulator;
let session;

setUpSimulator({}, (started) => ({ simulator, session } = started));

const treeUrl = (project, collection, path = "") =>
  encodeURI(
    `${simulator.damUrl}/api/qz/tree?project_id=${project}&repository_id=${collection}&include=all_comments&file_reviews&path=${path}`,
  );
const commitsUrl = (project, collection, path) =>
  encodeURI(
    `${simulator.damUrl}/api/qz/commits?path=${path}&repository_id=${collection}&project_id=${project}&limit=0&expand=account`,
  );
const searchProjectsUrl = (text) =>
  `${simulator.damUrl}/api/projects?limit=10&offset=0&order=asc&search_term=${encodeURIComponent(text)}&sort=name`;

const get = (url) => call(url, { headers: damHeaders(session) });
const childNamed = (answer, name) => answer.json.children.find((c) => c.name === name);

describe("asset server contract", () => {
  it("lists all projects sorted by name", async () => {
    const answer = await get(
      `${simulator.damUrl}/api/projects?limit=0&offset=0&order=asc&sort=name`,
    );
    expect(answer.json.results.map((p) => [p.id, p.name])).toEqual([
      ["aurora", "Aurora Racing"],
      ["harbor", "Harbor Lights"],
      ["nimbus", "Nimbus Toys"],
    ]);
  });

  it.each([
    ["o", ["Aurora Racing", "Harbor Lights", "Nimbus Toys"]],
    ["TOYS", ["Nimbus Toys"]],
    ["harbor lights", ["Harbor Lights"]],
  ])("searches projects for %j", async (text, names) => {
    const answer = await get(searchProjectsUrl(text));
    expect(answer.json.results.map((p) => p.name)).toEqual(names);
  });

  it("answers at most ten matches of a search, sorted by name", async () => {
    simulator.control.addLargeProjectList({ count: 30 });
    const answer = await get(searchProjectsUrl("Bulk"));
    const names = answer.json.results.map((p) => p.name);
    expect(names).toHaveLength(10);
    expect(names).toEqual([...names].sort());
    expect(names[0]).toBe("Bulk Project 00001");
  });

  it("lists a collection's root with folders and files in the fields the panel reads", async () => {
    const answer = await get(treeUrl("aurora", "vehicles"));
    expect(answer.status).toBe(200);
    expect(childNamed(answer, "models")).toEqual({
      id: expect.any(String),
      type: "folder",
      name: "models",
      path: "models",
    });
    expect(childNamed(answer, "hero_car.blend")).toMatchObject({
      id: expect.any(Number),
      type: "file",
      depot_path: "//aurora_stream/vehicles/main/hero_car.blend",
      thumbnail_url: expect.stringMatching(/\/api\/thumbnails\/file-\d+\.png$/),
      tags: ["car", "hero", "vehicle", "low-poly", "approved", "trailer", "racing"],
      ref: expect.stringMatching(/^\d+$/),
    });
  });

  it("lists a nested folder whose name holds a blank", async () => {
    const answer = await get(treeUrl("aurora", "vehicles", "concept art"));
    expect(answer.json.children.map((c) => c.path)).toEqual([
      "concept art/sketch 01.jpg",
      "concept art/sketch 02.JPEG",
    ]);
  });

  it("lists a folder two levels down with its own path on each folder entry", async () => {
    const models = await get(treeUrl("aurora", "vehicles", "models"));
    expect(childNamed(models, "interior")).toMatchObject({ path: "models/interior" });
    const interior = await get(treeUrl("aurora", "vehicles", "models/interior"));
    expect(interior.json.children.map((c) => c.name)).toEqual(["dashboard.ma", "seat.blend"]);
  });

  it("gives a file's comments with nested replies, in the listing and at the top for its path", async () => {
    const answer = await get(treeUrl("aurora", "vehicles", "hero_car.blend"));
    const [first] = answer.json.all_comments;
    expect(first).toMatchObject({
      id: expect.any(Number),
      author: { id: "bob" },
      created_at: expect.any(String),
      content: expect.any(String),
    });
    expect(first.comments.map((c) => c.author.id)).toEqual(["carol", "alice"]);
    expect(first.comments[0].comments).toEqual([]);
    expect(answer.json.children[0].all_comments).toEqual(answer.json.all_comments);
  });

  it.each([
    ["asks for them", "&include=all_comments&file_reviews", true],
    ["asks for other members only", "&include=file_reviews", false],
    ["has no include", "", false],
  ])("gives comments only when the query %s", async (_name, include, withComments) => {
    const answer = await get(
      `${simulator.damUrl}/api/qz/tree?project_id=aurora&repository_id=vehicles${include}&path=hero_car.blend`,
    );
    expect(answer.status).toBe(200);
    expect("all_comments" in answer.json).toBe(withComments);
    expect("all_comments" in answer.json.children[0]).toBe(withComments);
    expect(answer.json.children[0].tags).toHaveLength(7);
  });

  it("answers 404 for a folder that is not there", async () => {
    expect((await get(treeUrl("aurora", "vehicles", "no-such-folder"))).status).toBe(404);
  });

  it("lists a file's versions newest first", async () => {
    const answer = await get(commitsUrl("aurora", "vehicles", "hero_car.blend"));
    const { results } = answer.json;
    expect(results.map((c) => c.author)).toEqual(["bob", "alice", "carol"]);
    expect(results[0]).toMatchObject({
      id: expect.any(String),
      description: "Final hero car for the trailer",
    });
    const times = results.map((c) => Date.parse(c.timestamp));
    expect(times).toEqual([...times].sort((a, b) => b - a));
  });

  it("answers the recent assets: four hits, the most recently changed first", async () => {
    const answer = await call(`${simulator.damUrl}/api/search`, {
      method: "POST",
      headers: damHeaders(session),
      body: RECENT_ASSETS_BODY,
    });
    const hits = answer.json.results.files.results;
    expect(hits).toHaveLength(4);
    expect(hits[0]).toMatchObject({
      depot_path: expect.stringMatching(/^\/\/\w+_stream\/[\w-]+\/main\//),
      name: expect.any(String),
      tags: expect.any(Array),
      user: expect.any(String),
    });
    expect(hits[0]).toHaveProperty("thumbnail_url");
    const times = hits.map((h) => h.modified);
    expect(times).toEqual([...times].sort().reverse());
  });

  it("serves thumbnails as real PNG pictures", async () => {
    const entry = childNamed(await get(treeUrl("aurora", "vehicles")), "hero_car.blend");
    const response = await fetch(entry.thumbnail_url, { headers: damHeaders(session) });
    expect(response.status).toBe(200);
    expect(response.headers.get("content-type")).toBe("image/png");
    const bytes = Buffer.from(await response.arrayBuffer());
    expect(bytes.subarray(0, 8)).toEqual(
      Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    );
    const [width, height] = [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
    const idatLength = bytes.readUInt32BE(33);
    const pixels = inflateSync(bytes.subarray(41, 41 + idatLength));
    expect(pixels.length).toBe(height * (width * 3 + 1));
  });

  it.each([
    ["renders", "final.bmp", 404],
    ["renders", "turntable.gif", 200],
  ])("answers the thumbnail of %s/%s with status %i", async (folder, name, status) => {
    const entry = childNamed(await get(treeUrl("aurora", "vehicles", folder)), name);
    expect((await fetch(entry.thumbnail_url, { headers: damHeaders(session) })).status).toBe(
      status,
    );
  });

  it("moves a thumbnail to the thumbnail host, which serves it without a key", async () => {
    simulator.control.thumbnailElsewhere("//aurora_stream/vehicles/main/renders/turntable.gif");
    const entry = childNamed(await get(treeUrl("aurora", "vehicles", "renders")), "turntable.gif");
    expect(entry.thumbnail_url.startsWith(`${simulator.thumbnailUrl}/thumbnails/`)).toBe(true);
    expect(simulator.thumbnailUrl).not.toBe(simulator.damUrl);
    const response = await fetch(entry.thumbnail_url);
    expect(response.status).toBe(200);
    expect(response.headers.get("content-type")).toBe("image/png");
    const [served] = simulator.control.requests({ service: "thumbnails" });
    expect(served.headers.authorization).toBeUndefined();
  });

  it("gives some files no thumbnail address", async () => {
    const answer = await get(treeUrl("aurora", "vehicles"));
    expect(childNamed(answer, "notes.txt").thumbnail_url).toBeNull();
  });

  it("serves the web pages the panel links to", async () => {
    const page = await fetch(
      `${simulator.damUrl}/tesmar-demo/dam/projects/aurora/collections/vehicles`,
    );
    expect(page.status).toBe(200);
    expect(page.headers.get("content-type")).toMatch(/text\/html/);
  });
});
