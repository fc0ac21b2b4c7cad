import { afterEach, describe, expect, it, vi } from "vitest";
import {
  getCollections,
  getComments,
  getFstatInfo,
  lock,
  revert,
  submitFiles,
  syncFile,
} from "./operations.js";
import { answerFetch } from "../testing/fakeFetch.js";

afterEach(() => vi.unstubAllGlobals());

const headers = { "X-QZCLIENT": "alice_art" };
const hero = "//demo_stream/art/main/hero.blend";

function sentRequest(fetch) {
  const [url, init] = fetch.mock.calls[0];
  return {
    url,
    method: init.method,
    headers: init.headers,
    body: init.body && JSON.parse(init.body),
  };
}

describe("shared requests", () => {
  it.each([
    [
      "getFstatInfo",
      () => getFstatInfo(hero, headers),
      "http://127.0.0.1:3002/api/v1/fstat",
      { files: [hero] },
    ],
    [
      "syncFile",
      () => syncFile(hero, "#head", headers),
      "http://127.0.0.1:3001/api/v1/workspace/sync",
      { files: [`${hero}#head`] },
    ],
    [
      "submitFiles",
      () => submitFiles([hero], "Auto submit - Tesmar DAM Plugin", headers),
      "http://127.0.0.1:3001/api/v1/workspace/submit",
      { files: [hero], flags: [], description: "Auto submit - Tesmar DAM Plugin" },
    ],
    ["lock", () => lock([hero], headers), "http://127.0.0.1:3002/api/v1/lock", { files: [hero] }],
    [
      "revert",
      () => revert([hero], ["/w/hero.blend"], headers),
      "http://127.0.0.1:3001/api/v1/workspace/revert",
      { files: [hero], clientFiles: ["/w/hero.blend"] },
    ],
  ])("%s posts its JSON body with the given headers", async (_, call, url, body) => {
    const fetch = answerFetch('{"status":"success"}');
    expect(await call()).toEqual({ status: "success" });
    expect(sentRequest(fetch)).toEqual({ url, method: "POST", headers, body });
  });

  it("getCollections asks the agent for the project's collections", async () => {
    const fetch = answerFetch('{"status":"success","data":{"repositories":[]}}');
    await getCollections({ project: "p1", headers });
    expect(sentRequest(fetch)).toMatchObject({
      url: "http://127.0.0.1:3001/api/v1/dam/project/p1/repositories",
      method: "GET",
      headers,
    });
  });

  it.each([
    ["the listing's comments", '{"children":[],"all_comments":[{"id":1}]}', [{ id: 1 }]],
    ["nothing when the listing has none", '{"children":[]}', undefined],
    ["nothing for an answer that is no record", "null", undefined],
  ])("getComments returns %s", async (_, body, comments) => {
    const fetch = answerFetch(body);
    const answer = await getComments({
      damUrl: "https://dam.example.com",
      headers,
      project: "p1",
      collection: "art",
      path: "hero.blend",
    });
    expect(answer).toEqual(comments);
    expect(fetch.mock.calls[0][0]).toBe(
      "https://dam.example.com/api/qz/tree?project_id=p1&repository_id=art&include=all_comments&file_reviews&path=hero.blend",
    );
  });
});
