import { describe, expect, it } from "vitest";
import * as actions from "./actions.js";

const { actionCreators, fieldsEmptiedBy, fieldsSetBy, CLEAR_ALL, SESSION_EXPIRED } = actions;
const ALL_TYPES = [
  ...Object.keys(fieldsSetBy),
  ...Object.keys(fieldsEmptiedBy),
  CLEAR_ALL,
  SESSION_EXPIRED,
];

describe("action creators", () => {
  it.each(ALL_TYPES)("%s has a creator, exported under its own name", (type) => {
    expect(actions[type]).toBe(actionCreators[type]);
    expect(actions[type]({}).type).toBe(type);
  });

  it("has no creator for a type the reducer does not know", () => {
    expect(Object.keys(actionCreators).sort()).toEqual([...ALL_TYPES].sort());
  });

  it.each([
    [
      "one field: its value",
      actions.updateProjectId("aurora"),
      { type: "updateProjectId", payload: { project_id: "aurora" } },
    ],
    [
      "one field: a workspace record",
      actions.updateQZCLIENT({ client: "w", Root: "/w" }),
      { type: "updateQZCLIENT", payload: { qzclient: { client: "w", Root: "/w" } } },
    ],
    [
      "several fields: the payload record",
      actions.updateCurrentFileInfo({ file: "//f", file_name: "f" }),
      { type: "updateCurrentFileInfo", payload: { file: "//f", file_name: "f" } },
    ],
    ["a clearing step", actions.clearCollection(), { type: "clearCollection" }],
    ["the logout", actions.clearAll(), { type: "clearAll" }],
  ])("%s", (_, action, expected) => {
    expect(action).toEqual(expected);
  });
});
