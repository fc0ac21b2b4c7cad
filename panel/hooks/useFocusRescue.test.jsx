import { describe, expect, it } from "vitest";
import { act, render, screen, waitFor } from "@testing-library/react";
import { FALLBACK_LANDING, useFocusRescue } from "./useFocusRescue.js";

// A screen whose focused button goes away; then a Back (a fallback landing) and, once loaded, a
// list (the real landing).
function Screen({ step }) {
  useFocusRescue();
  return (
    <div>
      <button type="button">unrelated</button>
      {step === "button" ? <button type="button">open</button> : null}
      {step !== "button" ? (
        <button type="button" {...FALLBACK_LANDING}>
          Back
        </button>
      ) : null}
      {step === "loaded" ? (
        <div role="listbox" aria-label="Rows" tabIndex={0} data-focus-landing="list" />
      ) : null}
    </div>
  );
}

describe("useFocusRescue", () => {
  it("puts the focus that fell to nothing on the fallback, then on the list once it shows", async () => {
    const { rerender } = render(<Screen step="button" />);
    act(() => screen.getByText("open").focus());
    rerender(<Screen step="loading" />);
    await waitFor(() => expect(document.activeElement).toBe(screen.getByText("Back")));
    rerender(<Screen step="loaded" />);
    await waitFor(() => expect(document.activeElement).toBe(screen.getByRole("listbox")));
  });

  it("leaves a focus that the user moved meanwhile where it is", async () => {
    const { rerender } = render(<Screen step="button" />);
    act(() => screen.getByText("open").focus());
    rerender(<Screen step="loading" />);
    await waitFor(() => expect(document.activeElement).toBe(screen.getByText("Back")));
    act(() => screen.getByText("unrelated").focus());
    rerender(<Screen step="loaded" />);
    await new Promise((resolve) => setTimeout(resolve, 20));
    expect(document.activeElement).toBe(screen.getByText("unrelated"));
  });

  it("moves no focus that was never given", async () => {
    const { rerender } = render(<Screen step="button" />);
    rerender(<Screen step="loaded" />);
    await new Promise((resolve) => setTimeout(resolve, 20));
    expect(document.activeElement).toBe(document.body);
  });
});
