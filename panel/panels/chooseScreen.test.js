import { describe, expect, it } from "vitest";
import { chooseScreen, SCREEN } from "./chooseScreen.js";

const loggedOut = {
  welcome: false,
  tesmar_sync_up: true,
  tesmar_sync_supported: true,
  account_key: "",
  project_id: "",
  repository_id: "",
  file: "",
};
const inAsset = { account_key: "k", project_id: "p", repository_id: "r", file: "//f" };

describe("chooseScreen", () => {
  it.each([
    [
      "welcome flag set, everything else down",
      { welcome: true, tesmar_sync_up: false, tesmar_sync_supported: false },
      SCREEN.WELCOME,
    ],
    ["welcome flag set while in an asset", { welcome: true, ...inAsset }, SCREEN.WELCOME],
    [
      "agent down and unsupported",
      { tesmar_sync_up: false, tesmar_sync_supported: false },
      SCREEN.INSTALL,
    ],
    ["agent down while in an asset", { tesmar_sync_up: false, ...inAsset }, SCREEN.INSTALL],
    [
      "agent too old while in an asset",
      { tesmar_sync_supported: false, ...inAsset },
      SCREEN.UPGRADE,
    ],
    ["logged out", {}, SCREEN.LOGIN],
    ["asset fields without an account key", { ...inAsset, account_key: "" }, SCREEN.LOGIN],
    ["logged in", { account_key: "k" }, SCREEN.PROJECTS],
    [
      "logged out, a kept session looked for",
      { findingKeptSession: true },
      SCREEN.FINDING_KEPT_SESSION,
    ],
    ["a kept session found", { findingKeptSession: true, account_key: "k" }, SCREEN.PROJECTS],
    [
      "looked for while the agent is down",
      { findingKeptSession: true, tesmar_sync_up: false },
      SCREEN.INSTALL,
    ],
    ["looked for behind the welcome", { findingKeptSession: true, welcome: true }, SCREEN.WELCOME],
    ["project chosen", { account_key: "k", project_id: "p" }, SCREEN.PROJECTS],
    [
      "collection chosen",
      { account_key: "k", project_id: "p", repository_id: "r" },
      SCREEN.PROJECTS,
    ],
    ["file without a collection", { ...inAsset, repository_id: "" }, SCREEN.PROJECTS],
    ["file without a project", { ...inAsset, project_id: "" }, SCREEN.PROJECTS],
    ["project, collection and file", inAsset, SCREEN.ASSET],
    [
      "account key absent after a login answer without one",
      { account_key: undefined },
      SCREEN.LOGIN,
    ],
  ])("%s: %s", (_, fields, screen) => {
    expect(chooseScreen({ ...loggedOut, ...fields })).toBe(screen);
  });
});
