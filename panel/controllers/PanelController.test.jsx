import { describe, expect, it, vi } from "vitest";
import { act, fireEvent, screen } from "@testing-library/react";
import { useState } from "react";
import { PanelController } from "./PanelController.jsx";

// A view with state of its own, to see whether it survives hiding.
function Counter() {
  const [count, setCount] = useState(0);
  return <button onClick={() => setCount(count + 1)}>clicked {count}</button>;
}

function themeRoot() {
  const node = document.createElement("sp-theme");
  document.body.appendChild(node);
  return node;
}

describe("PanelController", () => {
  it("renders its content into a scrolling root of full height", () => {
    const panel = PanelController(<Counter />);
    const node = themeRoot();
    act(() => panel.show({ node }));
    const root = node.lastElementChild;
    expect(root).toHaveStyle({ height: "100vh", overflow: "auto", padding: "10px 20px" });
    expect(root).toHaveTextContent("clicked 0");
    node.remove();
  });

  it("show without create creates the root first, and a second show attaches it once", () => {
    const panel = PanelController(<Counter />);
    const node = themeRoot();
    act(() => panel.show({ node }));
    act(() => panel.show({ node }));
    expect(node.children).toHaveLength(1);
    expect(screen.getAllByRole("button")).toHaveLength(1);
    node.remove();
  });

  it("hide then show re-attaches the same root with the views' state", () => {
    const panel = PanelController(<Counter />);
    const node = themeRoot();
    act(() => panel.create());
    act(() => panel.show({ node }));
    const root = node.lastElementChild;
    fireEvent.click(screen.getByRole("button"));

    panel.hide();
    expect(node.children).toHaveLength(0);
    act(() => panel.show({ node }));
    expect(node.lastElementChild).toBe(root);
    expect(screen.getByRole("button")).toHaveTextContent("clicked 1");
    node.remove();
  });

  it("hide before any show does nothing", () => {
    const panel = PanelController(<Counter />);
    expect(() => panel.hide()).not.toThrow();
    act(() => panel.create());
    expect(() => panel.hide()).not.toThrow();
  });

  it("has an empty menu by default and keeps the menu it is given", () => {
    const invokeMenu = vi.fn();
    expect(PanelController(<Counter />).menuItems).toEqual([]);
    const panel = PanelController(<Counter />, { menuItems: [{ id: "reload" }], invokeMenu });
    expect(panel.menuItems).toEqual([{ id: "reload" }]);
    expect(panel.invokeMenu).toBe(invokeMenu);
  });
});
