import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { fireEvent, screen } from "@testing-library/react";
import { renderWithProviders } from "../../testing/renderWithProviders.jsx";
import { Tooltip } from "./Tooltip.jsx";
import { Avatar } from "./Avatar.jsx";
import { CommentTime } from "./CommentTime.jsx";

describe("display pieces", () => {
  it("Tooltip shows its tip only while the pointer is over the content", () => {
    renderWithProviders(<Tooltip tip="Open in Tesmar DAM" content={<a href="#p">Project</a>} />);
    const content = screen.getByText("Project");
    expect(screen.queryByRole("tooltip")).toBeNull();
    fireEvent.mouseEnter(content.parentElement);
    expect(screen.getByRole("tooltip")).toHaveTextContent("Open in Tesmar DAM");
    fireEvent.mouseLeave(content.parentElement);
    expect(screen.queryByRole("tooltip")).toBeNull();
  });

  it.each([
    [false, { right: "calc(100% + 3px)", top: "50%" }],
    [true, { right: "-10px", top: "-5px" }],
  ])("Tooltip with top %s sits where it should", (top, place) => {
    renderWithProviders(<Tooltip tip="tip" top={top} content={<span>c</span>} />);
    fireEvent.mouseEnter(screen.getByText("c").parentElement);
    const style = getComputedStyle(screen.getByRole("tooltip"));
    expect({ right: style.right, top: style.top }).toEqual(place);
    expect(style.zIndex).toBe("100");
  });

  it("Avatar shows the initial unchanged in the badge the page stylesheet sizes", () => {
    renderWithProviders(<Avatar initials="b" />);
    expect(document.getElementById("avatar")).toHaveTextContent(/^b$/);
  });

  describe("CommentTime", () => {
    beforeEach(() => {
      vi.useFakeTimers();
      vi.setSystemTime(Date.UTC(2026, 0, 10));
    });
    afterEach(() => vi.useRealTimers());

    it("shows the age as subdued text", () => {
      renderWithProviders(<CommentTime time="2026-01-07T00:00:00Z" />);
      const text = screen.getByText("3 days ago");
      expect(text).toHaveClass("subdue");
    });
  });
});
