import { describe, expect, it } from "vitest";
import { api, getCommitsUrl, getRepoFilesUrl, getSearchProjectsUrl } from "./endpoints.js";

const DAM = "https://dam.example.com";

describe("asset server addresses", () => {
  it.each([
    [
      "without a path",
      [DAM, "p1", "art"],
      `${DAM}/api/qz/tree?project_id=p1&repository_id=art&include=all_comments&file_reviews&path=`,
    ],
    [
      "with a blank and a percent sign in the folder path",
      [DAM, "p1", "art", "My Folder/100%"],
      `${DAM}/api/qz/tree?project_id=p1&repository_id=art&include=all_comments&file_reviews&path=My%20Folder/100%25`,
    ],
  ])("getRepoFilesUrl %s", (_, args, expected) => {
    expect(getRepoFilesUrl(...args)).toBe(expected);
  });

  it("getCommitsUrl encodes the file path but keeps the query's separators", () => {
    expect(getCommitsUrl(DAM, "p1", "art", "Hero Shots/hero.blend")).toBe(
      `${DAM}/api/qz/commits?path=Hero%20Shots/hero.blend&repository_id=art&project_id=p1&limit=0&expand=account`,
    );
  });

  it("getSearchProjectsUrl keeps an ampersand and a blank inside the one search_term value", () => {
    const url = new URL(getSearchProjectsUrl(DAM, "R&D art"));
    expect(url.searchParams.getAll("search_term")).toEqual(["R&D art"]);
    expect(url.searchParams.get("sort")).toBe("name");
    expect(url.searchParams.get("limit")).toBe("10");
  });

  it("places the sync agent, its version-control bridge and its watcher on their ports", () => {
    expect(api.TESMAR_SYNC_VERSION).toBe("http://127.0.0.1:3001/api/v1/info/version");
    expect(api.FSTAT).toBe("http://127.0.0.1:3002/api/v1/fstat");
    expect(api.WATCH).toBe("http://127.0.0.1:3003/api/v1/watch");
  });
});
