import { describe, expect, it } from "vitest";
import { getDAMHeaders, getHeaders } from "./headers.js";

describe("header sets", () => {
  it("getHeaders sends every header, with the account key in the agent's quoted form", () => {
    expect(
      getHeaders({
        damUrl: "https://dam.example.com",
        user: "alice",
        account_key: "abc123",
        qzport: "ssl:zorvex:1666",
        qzclient: "alice_art",
        qzroot: "C:\\work\\art",
        qzcharset: "utf8",
      }),
    ).toEqual({
      "Content-Type": "application/json",
      "X-DAMURL": "https://dam.example.com",
      "X-QZUSER": "alice",
      "X-QZPORT": "ssl:zorvex:1666",
      "X-QZCLIENT": "alice_art",
      "X-QZROOT": "C:\\work\\art",
      "X-QZCHARSET": "utf8",
      Authorization: "\"account_key='abc123'\"",
    });
  });

  it("getHeaders sends members not given as 'undefined' and an empty charset as 'auto'", () => {
    const headers = getHeaders({ user: "alice", qzport: "p", qzcharset: "" });
    expect(headers).toMatchObject({
      "X-DAMURL": "undefined",
      "X-QZCLIENT": "undefined",
      "X-QZROOT": "undefined",
      "X-QZCHARSET": "auto",
      Authorization: "\"account_key='undefined'\"",
    });
  });

  it("getDAMHeaders sends only the content type and the account key", () => {
    expect(getDAMHeaders({ account_key: "abc123" })).toEqual({
      "Content-Type": "application/json",
      Authorization: "\"account_key='abc123'\"",
    });
  });
});
