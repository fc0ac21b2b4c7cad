import { beforeEach, describe, expect, it, vi } from "vitest";
import { fireEvent, render, screen } from "@testing-library/react";
import { OPENS, movedIndex, useListKeys } from "./useListKeys.js";

describe("movedIndex", () => {
  it.each([
    // key, from, count, page, to
    ["ArrowDown", 0, 5, 10, 1],
    ["ArrowDown", 4, 5, 10, 4],
    ["ArrowUp", 0, 5, 10, 0],
    ["ArrowUp", 3, 5, 10, 2],
    ["Home", 3, 5, 10, 0],
    ["End", 0, 5, 10, 4],
    ["PageDown", 2, 100, 10, 12],
    ["PageDown", 95, 100, 10, 99],
    ["PageUp", 5, 100, 10, 0],
    ["PageUp", 50, 100, 20, 30],
    ["ArrowDown", 0, 0, 10, null],
    ["ArrowLeft", 2, 5, 10, null],
    ["a", 2, 5, 10, null],
  ])("%s from row %i of %i (page %i) gives %s", (key, from, count, page, to) => {
    expect(movedIndex(key, from, count, page)).toBe(to);
  });
});

// A list of named rows; a click on a row's name records it.
function Rows({ names, opened, isOpenable }) {
  const keys = useListKeys({
    name: "Things",
    count: names.length,
    firstItem: names[0],
    isOpenable,
  });
  return (
    <div {...keys.listProps}>
      {names.map((name, index) => (
        <div key={name} {...keys.rowProps(index)}>
          <span {...OPENS} onClick={() => opened(name)}>
            {name}
          </span>
        </div>
      ))}
    </div>
  );
}

const list = () => screen.getByRole("listbox", { name: "Things" });
const activeRow = () => document.getElementById(list().getAttribute("aria-activedescendant"));

describe("useListKeys", () => {
  // jsdom lays nothing out; the row a key moved to is asked to come into view.
  let scrolledTo;
  beforeEach(() => {
    scrolledTo = [];
    Element.prototype.scrollIntoView = function scrollIntoView() {
      scrolledTo.push(this.textContent);
    };
  });

  it("moves the active row with the keys and opens it with Return, as a click does", () => {
    const opened = vi.fn();
    render(<Rows names={["one", "two", "three"]} opened={opened} />);
    expect(list()).toHaveAttribute("tabindex", "0");
    expect(activeRow()).toHaveTextContent("one");
    fireEvent.keyDown(list(), { key: "ArrowDown" });
    fireEvent.keyDown(list(), { key: "ArrowDown" });
    expect(activeRow()).toHaveTextContent("three");
    expect(scrolledTo).toEqual(["two", "three"]);
    expect(activeRow()).toHaveAttribute("aria-selected", "true");
    expect(screen.getByRole("option", { name: "one" })).toHaveAttribute("aria-selected", "false");
    fireEvent.keyDown(list(), { key: "Enter" });
    expect(opened).toHaveBeenCalledWith("three");
  });

  it("goes on from a row picked with the mouse", () => {
    render(<Rows names={["one", "two", "three"]} opened={() => {}} />);
    fireEvent.mouseDown(screen.getByText("two"));
    fireEvent.keyDown(list(), { key: "ArrowDown" });
    expect(activeRow()).toHaveTextContent("three");
  });

  it("keeps its row while the list grows, and starts again at the top of another list", () => {
    const { rerender } = render(<Rows names={["a", "b"]} opened={() => {}} />);
    fireEvent.keyDown(list(), { key: "End" });
    rerender(<Rows names={["a", "b", "c"]} opened={() => {}} />);
    expect(activeRow()).toHaveTextContent("b");
    rerender(<Rows names={["x", "y", "z"]} opened={() => {}} />);
    expect(activeRow()).toHaveTextContent("x");
  });

  it("leaves a row that a click does nothing on alone, and marks it so", () => {
    const opened = vi.fn();
    render(
      <Rows names={["added", "edited"]} opened={opened} isOpenable={(index) => index === 1} />,
    );
    expect(screen.getByRole("option", { name: "added" })).toHaveAttribute("aria-disabled", "true");
    fireEvent.keyDown(list(), { key: "Enter" });
    expect(opened).not.toHaveBeenCalled();
    fireEvent.keyDown(list(), { key: "ArrowDown" });
    fireEvent.keyDown(list(), { key: "Enter" });
    expect(opened).toHaveBeenCalledWith("edited");
  });

  it("is no list box and no Tab stop without rows", () => {
    render(<Rows names={[]} opened={() => {}} />);
    expect(screen.queryByRole("listbox")).toBeNull();
    expect(document.querySelector("[data-keyboard-list]")).not.toHaveAttribute("tabindex");
  });
});
