import { afterEach, describe, expect, it, vi } from "vitest";
import { saveState } from "./saveState.js";

describe("saveState", () => {
  afterEach(() => window.localStorage.clear());

  it("stores the value under the key", () => {
    saveState("dam_url", "https://dam.example.com");
    expect(window.localStorage.getItem("dam_url")).toBe("https://dam.example.com");
  });

  it("swallows a storage failure", () => {
    vi.spyOn(Storage.prototype, "setItem").mockImplementation(() => {
      throw new DOMException("full", "QuotaExceededError");
    });
    expect(() => saveState("username", "alice")).not.toThrow();
  });
});
