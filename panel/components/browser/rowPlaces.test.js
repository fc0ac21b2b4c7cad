import { describe, expect, it } from "vitest";
import { assignPlaces } from "./rowPlaces.js";

const range = (from, to) => Array.from({ length: to - from }, (_, i) => from + i);
const placesOf = (map, indexes) => indexes.map((index) => map.get(index));

describe("assignPlaces", () => {
  it("numbers the places of a first window from 0", () => {
    expect(placesOf(assignPlaces(new Map(), range(0, 4)), range(0, 4))).toEqual([0, 1, 2, 3]);
  });

  it.each([
    ["a step down by two rows", range(10, 14), range(12, 16), [2, 3, 0, 1]],
    ["a step up by one row", range(10, 14), range(9, 13), [3, 0, 1, 2]],
    ["a jump past the whole window", range(10, 14), range(500, 504), [0, 1, 2, 3]],
  ])(
    "after %s, rows that stay keep their place and new rows take the freed ones",
    (_, before, after, expected) => {
      const first = assignPlaces(new Map(), before);
      const second = assignPlaces(first, after);
      expect(placesOf(second, after)).toEqual(expected);
      for (const index of after.filter((i) => before.includes(i))) {
        expect(second.get(index)).toBe(first.get(index));
      }
    },
  );

  it("adds places only when the window holds more rows, and never gives one place twice", () => {
    const first = assignPlaces(new Map(), range(0, 3));
    const grown = assignPlaces(first, range(1, 6));
    expect(placesOf(grown, range(1, 6))).toEqual([1, 2, 0, 3, 4]);
    const shrunk = assignPlaces(grown, range(4, 6));
    expect(new Set(shrunk.values()).size).toBe(shrunk.size);
    expect(placesOf(shrunk, range(4, 6))).toEqual([3, 4]);
  });
});
