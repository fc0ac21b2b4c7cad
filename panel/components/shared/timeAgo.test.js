import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { timeAgo } from "./timeAgo.js";

const NOW = Date.UTC(2026, 11, 15, 12, 0, 0);
const SECOND = 1000;
const DAY = 24 * 3600 * SECOND;

describe("timeAgo", () => {
  beforeEach(() => {
    vi.useFakeTimers();
    vi.setSystemTime(NOW);
  });
  afterEach(() => vi.useRealTimers());

  it.each([
    [59.4 * SECOND, "59 seconds ago"],
    [59.6 * SECOND, "60 seconds ago"],
    [60 * SECOND, "1 minutes ago"],
    [90 * 60 * SECOND, "2 hours ago"],
    [29.4 * DAY, "29 days ago"],
    [30 * DAY, "4 weeks ago"],
    [83 * DAY, "12 weeks ago"],
    [84 * DAY, "3 months ago"],
    [335 * DAY, "12 months ago"],
    [336 * DAY, "1 years ago"],
    [3 * 364 * DAY, "3 years ago"],
    [-10 * SECOND, "-10 seconds ago"],
    [-0.3 * SECOND, "0 seconds ago"],
  ])("%d ms old gives %s", (age, text) => {
    expect(timeAgo(new Date(NOW - age).toISOString())).toBe(text);
  });

  it("takes the unit texts from the translation it is given", () => {
    const t = (key) => `<${key}>`;
    expect(timeAgo(NOW - 5 * DAY, t)).toBe("5 <days> ago");
  });
});
