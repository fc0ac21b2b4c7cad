import { describe, expect, it, vi } from "vitest";
import { act, screen } from "@testing-library/react";
import * as uxp from "uxp";

// Loads the panel bundle's entry as the page's module loader would, and gives what it handed to
// the plugin host.
async function loadEntry() {
  const setup = vi.spyOn(uxp.entrypoints, "setup");
  await import("./index.jsx");
  expect(setup).toHaveBeenCalledTimes(1);
  return setup.mock.calls[0][0];
}

describe("panel entry", () => {
  it("registers the plugin, the About command and the tesmardam panel, which the host can show", async () => {
    const entry = await loadEntry();
    expect(Object.keys(entry)).toEqual(["plugin", "commands", "panels"]);
    expect(typeof entry.plugin.create).toBe("function");
    expect(typeof entry.commands.showAbout.run).toBe("function");
    expect(document.querySelector("style").textContent).toContain(".subdue");

    const themeRoot = document.createElement("sp-theme");
    document.body.appendChild(themeRoot);
    const panel = entry.panels.tesmardam;
    act(() => panel.create());
    act(() => panel.show({ node: themeRoot }));
    expect(themeRoot.firstElementChild).toHaveTextContent("Hello from Tesmar DAM!");

    const about = entry.commands.showAbout.run();
    expect(screen.getByRole("dialog")).toHaveAttribute("aria-label", "About Tesmar DAM Plugin");
    act(() => screen.getByText("OK").click());
    await about;
    expect(screen.queryByRole("dialog")).toBeNull();
  });
});
