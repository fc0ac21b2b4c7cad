import { describe, expect, it } from "vitest";
import {
  collectionsOf,
  dataListOf,
  errorTextOf,
  Service,
  explainFailure,
  failureReason,
  firstDataRecord,
  loginErrorTextOf,
} from "./answers.js";
import { NoAnswerInTime, TransportError } from "./http.js";

const t = (key) => `[${key}]`;

describe("reading sync agent answers", () => {
  it.each([
    [
      "message and version-control message",
      { message: "Submit failed.", qzmessage: "No files." },
      "Submit failed. No files.",
      "Submit failed.: No files.",
    ],
    ["the message alone", { message: "No such file." }, "No such file.", "No such file."],
    ["an empty version-control message", { message: "Busy", qzmessage: "" }, "Busy", "Busy"],
    [
      "the version-control message alone",
      { qzmessage: "Out of date." },
      "Out of date.",
      ": Out of date.",
    ],
    ["no texts", {}, "", ""],
  ])("the error text of %s", (_, error, boxText, loginText) => {
    const answer = { status: "fail", error };
    expect(errorTextOf(answer)).toBe(boxText);
    expect(loginErrorTextOf(answer)).toBe(loginText);
  });

  it.each([
    [
      "a success with records",
      { status: "success", data: [{ a: 1 }, { a: 2 }] },
      [{ a: 1 }, { a: 2 }],
      { a: 1 },
    ],
    ["a success with an empty list", { status: "success", data: [] }, [], undefined],
    ["a success without a list", { status: "success", data: { a: 1 } }, undefined, undefined],
    ["a failure", { status: "fail", data: [{ a: 1 }] }, undefined, { a: 1 }],
    ["a text", "<html>", undefined, undefined],
  ])("the data of %s", (_, answer, list, first) => {
    expect(dataListOf(answer)).toEqual(list);
    expect(firstDataRecord(answer)).toEqual(first);
  });

  it.each([
    ["a list", { status: "success", data: { repositories: [{ name: "art" }] } }, [{ name: "art" }]],
    ["a refusal", { status: "fail", error: { message: "No access." } }, undefined],
    ["a success without a list", { status: "success", data: {} }, undefined],
    ["nothing", undefined, undefined],
  ])("the collections of an answer with %s", (_, answer, collections) => {
    expect(collectionsOf(answer)).toEqual(collections);
  });

  it.each([
    [
      "a transport failure",
      new TransportError(new TypeError("Failed to fetch")),
      "[upload-failed] [sync-agent-unreachable]",
    ],
    ["a text that is no JSON", "<html>", "[upload-failed] [sync-agent-unreadable]"],
    [
      "a record without what was read",
      { status: "success" },
      "[upload-failed] [sync-agent-incomplete]",
    ],
    ["an empty answer", "", "[upload-failed] [sync-agent-unreadable]"],
    ["no answer in time", new NoAnswerInTime("u", 1), "[upload-failed] [sync-agent-too-slow]"],
    [
      "the agent's own error",
      { status: "error", error: { message: "Internal server error", qzmessage: "" } },
      "[upload-failed] Internal server error",
    ],
  ])("explains %s", (_, cause, text) => {
    expect(explainFailure(t, "upload-failed", cause)).toBe(text);
  });

  it.each([
    ["a transport failure", new TransportError(new TypeError("x")), "[dam-unreachable]"],
    ["no answer in time", new NoAnswerInTime("u", 1), "[dam-too-slow]"],
    ["a page that is no JSON", "<html>", "[dam-unreadable]"],
    ["a record without what was read", { count: 0 }, "[dam-incomplete]"],
    ["the server's detail", { detail: "A server error occurred." }, "A server error occurred."],
  ])("names the asset server for %s", (_, cause, text) => {
    expect(failureReason(t, cause, Service.DAM)).toBe(text);
  });
});
