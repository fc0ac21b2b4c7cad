import { describe, expect, it, vi } from "vitest";
import { act, renderHook } from "@testing-library/react";
import { useNetwork } from "./useNetwork.js";
import { setOnline } from "../testing/network.js";

describe("useNetwork", () => {
  it("starts from the page's state and follows its offline and online notices", () => {
    vi.spyOn(navigator, "onLine", "get").mockReturnValue(false);
    const { result } = renderHook(() => useNetwork());
    expect(result.current).toBe(false);
    act(() => setOnline(true));
    expect(result.current).toBe(true);
    act(() => setOnline(false));
    expect(result.current).toBe(false);
  });
});
