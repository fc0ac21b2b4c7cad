import { describe, expect, it } from "vitest";
import { renderHook } from "@testing-library/react";
import { usePrevious } from "./usePrevious.js";

describe("usePrevious", () => {
  it("gives nothing at the first drawing, then the value of the drawing before", () => {
    const { result, rerender } = renderHook(({ value }) => usePrevious(value), {
      initialProps: { value: "a" },
    });
    expect(result.current).toBeUndefined();
    rerender({ value: "b" });
    expect(result.current).toBe("a");
    rerender({ value: "b" });
    expect(result.current).toBe("b");
    rerender({ value: "c" });
    expect(result.current).toBe("b");
  });
});
