import { describe, expect, it } from "vitest";
import { statusColorOf } from "./fileStatusColor.js";

describe("statusColorOf", () => {
  it.each([
    ["edit", "#007E50"],
    ["add", "#0469E3"],
    ["delete", "#BB0202"],
    ["move/add", "#757575"],
    ["move/delete", "#757575"],
    ["integrate", "#757575"],
  ])("%s shows %s", (action, color) => {
    expect(statusColorOf(action)).toBe(color);
  });
});
