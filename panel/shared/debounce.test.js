import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { debounce } from "./debounce.js";

describe("debounce", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it("runs three quick calls once, 300 ms after the last, with its arguments", () => {
    const search = vi.fn();
    const debounced = debounce(search);
    debounced("a");
    vi.advanceTimersByTime(200);
    debounced("ab");
    vi.advanceTimersByTime(200);
    debounced("abc");
    vi.advanceTimersByTime(299);
    expect(search).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(search).toHaveBeenCalledTimes(1);
    expect(search).toHaveBeenCalledWith("abc");
  });

  it("merges only calls through the same debounced operation", () => {
    const search = vi.fn();
    const first = debounce(search, 100);
    const second = debounce(search, 100);
    first("one");
    second("two");
    vi.advanceTimersByTime(100);
    expect(search.mock.calls).toEqual([["one"], ["two"]]);
  });

  it("runs again for a call after the delay has passed", () => {
    const search = vi.fn();
    const debounced = debounce(search);
    debounced("a");
    vi.advanceTimersByTime(300);
    debounced("b");
    vi.advanceTimersByTime(300);
    expect(search.mock.calls).toEqual([["a"], ["b"]]);
  });
});
