import { describe, expect, it } from "vitest";
import { versionSupported } from "./versionSupported.js";

describe("versionSupported", () => {
  it.each([
    ["2022.1.0", true],
    ["2022.10.3", true],
    ["2023.0.0", true],
    ["2022.1", true],
    ["2022.1.0-beta", true],
    ["2023", true],
    ["2024.rc1", true],
    ["2022.0.9", false],
    ["2021.12.0", false],
    ["2022", false],
    ["2022.x", false],
    ["2021", false],
    ["version", false],
    ["", false],
  ])("%s gives %s", (version, supported) => {
    expect(versionSupported(version)).toBe(supported);
  });
});
