import { describe, expect, it } from "vitest";
import { formatRelative, getCollectionName, getProjectName, placeOf } from "./depotPath.js";

describe("depot paths", () => {
  it.each([
    ["//demo_stream/art/main/hero.blend", "demo", "art"],
    ["//big_project_stream/char-rigs/dev/rigs/arm.blend", "big_project", "char-rigs"],
  ])("%s belongs to project %s, collection %s", (depotPath, project, collection) => {
    expect(getProjectName(depotPath)).toBe(project);
    expect(getCollectionName(depotPath)).toBe(collection);
  });

  it.each([
    ["//demo_stream/art/main", "//demo_stream/art/main/hero.blend", "hero.blend"],
    ["//demo_stream/art/main", "//demo_stream/art/main/shots/a b.blend", "shots/a b.blend"],
    ["//alice_art", "//alice_art/textures/wood.blend", "textures/wood.blend"],
  ])("formatRelative(%s, %s) gives %s", (stream, depotPath, relative) => {
    expect(formatRelative(stream, depotPath)).toBe(relative);
  });

  it.each([
    [
      "//demo_stream/art/main/shots/hero.blend",
      {
        project: "demo",
        collection: "art",
        stream: "//demo_stream/art/main",
        path: "shots/hero.blend",
      },
    ],
    ["//demo_stream/art/main", null],
    [undefined, null],
  ])("placeOf(%s) gives %j", (depotPath, place) => {
    expect(placeOf(depotPath)).toEqual(place);
  });
});
