import { describe, expect, it, vi } from "vitest";
import { fireEvent, screen } from "@testing-library/react";
import * as uxp from "uxp";
import { About } from "./About.jsx";
import { renderWithProviders } from "../testing/renderWithProviders.jsx";
import { settings } from "../settings.js";

function renderAbout() {
  const dialog = document.createElement("dialog");
  dialog.close = vi.fn();
  renderWithProviders(<About dialog={dialog} />);
  return dialog;
}

function versionRow(label) {
  return [...screen.getByText(label).parentElement.children].map((cell) => cell.textContent);
}

describe("About", () => {
  it("lists the plugin version, the operating system and an empty platform version", () => {
    renderAbout();
    expect(versionRow("PLUGIN:")).toEqual(["PLUGIN:", "2022.2.1"]);
    expect(versionRow("OPERATING SYSTEM")).toEqual(["OPERATING SYSTEM", "linux 6.1.0"]);
    expect(versionRow("UNIFIED EXTENSIBILITY PLATFORM:")).toEqual([
      "UNIFIED EXTENSIBILITY PLATFORM:",
      "",
    ]);
  });

  it("shows the platform version where the plugin host gives one", () => {
    vi.spyOn(uxp, "versions", "get").mockReturnValue({ plugin: "2022.2.1", uxp: "7.1.0" });
    renderAbout();
    expect(versionRow("UNIFIED EXTENSIBILITY PLATFORM:")[1]).toBe("7.1.0");
  });

  it("heads a dialog form with the title and description", () => {
    renderAbout();
    const form = document.querySelector("form.aboutDialog");
    expect(form).toHaveAttribute("method", "dialog");
    expect(form.firstElementChild).toHaveTextContent("Tesmar DAM plugin");
    expect(screen.getByText("Tesmar DAM plugin for Adobe Photoshop")).toBeInTheDocument();
    expect(screen.getByText("VERSIONS")).toBeInTheDocument();
  });

  it("links to the help page and the release notes", () => {
    renderAbout();
    expect(screen.getByText("Help")).toHaveAttribute("href", settings.helpUrl);
    expect(screen.getByText("Release Notes")).toHaveAttribute("href", settings.releaseNotesUrl);
  });

  it.each([
    ["Cancel", "reasonCanceled"],
    ["OK", "ok"],
  ])("%s closes the dialog with %s", (label, returnValue) => {
    const dialog = renderAbout();
    fireEvent.click(screen.getByText(label));
    expect(dialog.close).toHaveBeenCalledWith(returnValue);
  });

  it("marks OK to be focused when the dialog opens", () => {
    renderAbout();
    expect(screen.getByText("OK")).toHaveAttribute("autofocus");
    expect(screen.getByText("Cancel")).not.toHaveAttribute("autofocus");
  });
});
