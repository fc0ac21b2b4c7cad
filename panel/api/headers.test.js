import { describe, expect, it } from "vitest";
import {
  getDAMHeaders,
  getHeaders,
  loginHeaders,
  newWorkspaceHeaders,
  openedFilesHeaders,
  pictureHeaders,
  resolveHeaders,
  sessionHeaders,
  versionsHeaders,
  workspaceHeaders,
} from "./headers.js";

const session = {
  damUrl: "https://dam.example.com",
  user: "alice",
  account_key: "abc123",
  qzport: "ssl:zorvex:1666",
  qzcharset: "utf8",
};
const workspace = { client: "alice_art", Root: "C:\\work\\art" };
const KEY = "\"account_key='abc123'\"";
const NO_KEY = "\"account_key='undefined'\"";

// The agent's eight headers, from the session and the workspace unless a case says otherwise.
const agentSet = (changes) => ({
  "Content-Type": "application/json",
  "X-DAMURL": "https://dam.example.com",
  "X-QZUSER": "alice",
  "X-QZPORT": "ssl:zorvex:1666",
  "X-QZCLIENT": "alice_art",
  "X-QZROOT": "C:\\work\\art",
  "X-QZCHARSET": "utf8",
  Authorization: KEY,
  ...changes,
});

describe("the header sets the panel sends", () => {
  it.each([
    [
      "loginHeaders",
      loginHeaders("https://dam.example.com"),
      {
        "Content-Type": "application/json",
        "X-DAMURL": "https://dam.example.com",
        Authorization: NO_KEY,
      },
    ],
    [
      "sessionHeaders",
      sessionHeaders(session),
      agentSet({ "X-QZCLIENT": "undefined", "X-QZROOT": "undefined" }),
    ],
    ["workspaceHeaders", workspaceHeaders(session, workspace), agentSet()],
    [
      "workspaceHeaders without a workspace",
      workspaceHeaders(session, undefined),
      agentSet({ "X-QZCLIENT": "undefined", "X-QZROOT": "undefined" }),
    ],
    ["versionsHeaders", versionsHeaders(session, workspace), agentSet({ "X-QZROOT": "undefined" })],
    [
      "newWorkspaceHeaders",
      newWorkspaceHeaders(session),
      agentSet({ "X-QZCLIENT": "undefined", "X-QZROOT": "undefined", Authorization: NO_KEY }),
    ],
    [
      "resolveHeaders",
      resolveHeaders(session, workspace),
      agentSet({ "X-DAMURL": "undefined", "X-QZCHARSET": "auto", Authorization: NO_KEY }),
    ],
    [
      "openedFilesHeaders",
      openedFilesHeaders(session, workspace),
      agentSet({ "X-DAMURL": "undefined", Authorization: NO_KEY }),
    ],
    ["openedFilesHeaders without a workspace", openedFilesHeaders(session, undefined), {}],
    [
      "getDAMHeaders",
      getDAMHeaders(session),
      { "Content-Type": "application/json", Authorization: KEY },
    ],
    ...[
      ["the DAM server", session],
      [
        "the DAM server, logged in with its default port written out",
        { ...session, damUrl: "https://dam.example.com:443" },
      ],
      [
        "the DAM server, logged in with its host in capitals",
        { ...session, damUrl: "https://DAM.Example.COM" },
      ],
    ].map(([where, login]) => [
      `pictureHeaders for a picture on ${where}`,
      pictureHeaders(login, "https://dam.example.com/api/thumbnails/file-1.png"),
      { "Content-Type": "application/json", Authorization: KEY },
    ]),
    ...[
      ["another host", "https://cdn.example.com/file-1.png"],
      ["another port", "https://dam.example.com:8443/file-1.png"],
      ["another scheme", "http://dam.example.com/file-1.png"],
      ["a host that only begins like the DAM's", "https://dam.example.com.evil.test/file-1.png"],
      ["an address that is no URL", "file-1.png"],
    ].map(([where, url]) => [
      `pictureHeaders for a picture on ${where}`,
      pictureHeaders(session, url),
      {},
    ]),
  ])("%s", (_, headers, expected) => {
    expect(headers).toEqual(expected);
  });

  it("getHeaders sends members not given as 'undefined' and an empty charset as 'auto'", () => {
    expect(getHeaders({ user: "alice", qzport: "p", qzcharset: "" })).toEqual({
      "Content-Type": "application/json",
      "X-DAMURL": "undefined",
      "X-QZUSER": "alice",
      "X-QZPORT": "p",
      "X-QZCLIENT": "undefined",
      "X-QZROOT": "undefined",
      "X-QZCHARSET": "auto",
      Authorization: NO_KEY,
    });
  });
});
