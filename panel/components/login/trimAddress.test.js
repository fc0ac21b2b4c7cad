import { describe, expect, it } from "vitest";
import { trimAddress } from "./trimAddress.js";
import { validateLogin } from "./validateLogin.js";

describe("trimAddress and the address check", () => {
  it.each([
    [
      "path and query dropped",
      "https://dam.example.com/acme/dam?x=1#top",
      "https://dam.example.com",
      true,
    ],
    ["trailing slash dropped", "http://dam.example.com/", "http://dam.example.com", true],
    ["port kept", "https://dam.example.com:8443/api", "https://dam.example.com:8443", true],
    ["no scheme kept as typed", "dam.example.com/acme", "dam.example.com", false],
    ["single-label host", "http://localhost:8080/", "", false],
    ["unfinished address", "https://dam", "", false],
    ["upper-case scheme kept", "HTTPS://Dam.Example.com/x", "HTTPS://Dam.Example.com", false],
    ["IPv4 with port and path", "http://127.0.0.1:8080/path/x", "http://127.0.0.1:8080", true],
    ["wildcard label", "https://*.example.com", "https://*.example.com", true],
    [
      "hyphens and underscores",
      "https://my-dam.eu_west.example.com",
      "https://my-dam.eu_west.example.com",
      true,
    ],
    ["empty", "", "", false],
    ["text before the address", " https://dam.example.com", "", false],
  ])("%s: %j keeps %j (accepted at login: %s)", (_, typed, kept, accepted) => {
    expect(trimAddress(typed)).toBe(kept);
    expect(validateLogin({ address: kept, user: "u", password: "p" }).address).toBe(!accepted);
  });
});

describe("validateLogin", () => {
  it.each([
    [
      { address: "", user: "", password: "" },
      { address: true, user: true, password: true },
    ],
    [
      { address: "http://a.b", user: "alice", password: "x" },
      { address: false, user: false, password: false },
    ],
    [
      { address: "ftp://a.b", user: "alice", password: "" },
      { address: true, user: false, password: true },
    ],
    [
      { address: "https://a.b", user: "", password: "x" },
      { address: false, user: true, password: false },
    ],
  ])("%j marks %j", (fields, marks) => {
    expect(validateLogin(fields)).toEqual(marks);
  });
});
