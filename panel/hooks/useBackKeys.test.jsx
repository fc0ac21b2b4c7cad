import { describe, expect, it, vi } from "vitest";
import { fireEvent, render, screen } from "@testing-library/react";
import { useBackKeys } from "./useBackKeys.js";

function Screen({ onBack, menuOpen = false }) {
  useBackKeys(onBack);
  return (
    <div>
      <input aria-label="field" />
      <button type="button">somewhere</button>
      {menuOpen ? <ul role="menu" /> : null}
    </div>
  );
}

describe("useBackKeys", () => {
  it.each([
    ["Backspace", {}, true],
    ["ArrowLeft", { altKey: true }, true],
    ["ArrowLeft", {}, false],
    ["Backspace", { ctrlKey: true }, false],
    ["Backspace", { altKey: true }, false],
    ["Escape", {}, false],
  ])("%s %o goes back: %s", (key, modifiers, goesBack) => {
    const onBack = vi.fn();
    render(<Screen onBack={onBack} />);
    fireEvent.keyDown(screen.getByText("somewhere"), { key, ...modifiers });
    expect(onBack).toHaveBeenCalledTimes(goesBack ? 1 : 0);
  });

  it("leaves Backspace to a field being typed in, and to an open menu", () => {
    const onBack = vi.fn();
    const { rerender } = render(<Screen onBack={onBack} />);
    fireEvent.keyDown(screen.getByLabelText("field"), { key: "Backspace" });
    rerender(<Screen onBack={onBack} menuOpen />);
    fireEvent.keyDown(screen.getByText("somewhere"), { key: "Backspace" });
    expect(onBack).not.toHaveBeenCalled();
  });
});
