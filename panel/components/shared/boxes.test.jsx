import { describe, expect, it, vi } from "vitest";
import { fireEvent, screen } from "@testing-library/react";
import { renderWithProviders } from "../../testing/renderWithProviders.jsx";
import { DetailsArea } from "./DetailsArea.jsx";
import { Error } from "./Error.jsx";
import { ConfirmRevert } from "./ConfirmRevert.jsx";
import { Unsubmitted } from "./Unsubmitted.jsx";
import { UploadSuccess } from "./UploadSuccess.jsx";
import { Loader } from "./Loader.jsx";
import { ListBusy } from "./ListNotices.jsx";

const sbuttons = () => [...document.querySelectorAll("sp-button")];
const labels = () => sbuttons().map((button) => button.textContent);
const box = () => document.querySelector("[data-details-area]");
const pressed = (text) => fireEvent.click(sbuttons().find((button) => button.textContent === text));

describe("status boxes", () => {
  it("gives a box without a colour the host's widget-hover border", () => {
    renderWithProviders(<DetailsArea title="T" message="M" />);
    // The test's page resolves no variables: read the declaration itself.
    const rules = [...document.styleSheets].flatMap((sheet) => [...sheet.cssRules]);
    const declared = rules.filter((rule) => rule.selectorText && box().matches(rule.selectorText));
    expect(declared.map((rule) => rule.style.border)).toContain(
      "2px solid var(--uxp-host-widget-hover-background-color)",
    );
    expect(document.getElementById("details-title")).toHaveTextContent("T");
    expect(document.getElementById("details-message")).toHaveTextContent("M");
  });

  it.each([
    [undefined, "Something went wrong."],
    ["", "Something went wrong."],
    ["Submit failed.", "Submit failed."],
  ])("Error with message %j shows %s, a red border and OK", (message, shown) => {
    const onClick = vi.fn();
    renderWithProviders(<Error message={message} onClick={onClick} />);
    expect(document.getElementById("details-title")).toHaveTextContent("Error");
    expect(document.getElementById("details-message")).toHaveTextContent(shown);
    expect(getComputedStyle(box()).borderColor).toBe("rgb(255, 0, 0)");
    pressed("OK");
    expect(onClick).toHaveBeenCalledTimes(1);
  });

  it("shows server text in an error as text, never as markup", () => {
    renderWithProviders(<Error message={'<img src=x onerror="alert(1)">'} onClick={() => {}} />);
    expect(document.querySelector("img")).toBeNull();
    expect(document.getElementById("details-message")).toHaveTextContent(
      '<img src=x onerror="alert(1)">',
    );
  });

  it.each([
    [
      false,
      "Revert your changes",
      "Reverting replaces your changes with the current file version from the server. All your changes will be lost..",
      "Revert",
    ],
    [
      true,
      "Revert all your changes",
      "Reverting replaces all your changed files in the collection with the current versions from the server. All your changes will be lost.",
      "Revert All",
    ],
  ])(
    "ConfirmRevert with multipleFiles %s asks with its own title, message and button",
    (multipleFiles, title, message, revertLabel) => {
      const onCancel = vi.fn();
      const onRevert = vi.fn();
      renderWithProviders(
        <ConfirmRevert multipleFiles={multipleFiles} onCancel={onCancel} onRevert={onRevert} />,
      );
      expect(document.getElementById("details-title")).toHaveTextContent(title);
      expect(document.getElementById("details-message")).toHaveTextContent(message);
      expect(screen.getByText("Are you sure you want to revert all changes?.")).toBeInTheDocument();
      expect(getComputedStyle(box()).borderColor).toBe("rgb(255, 165, 0)");
      expect(labels()).toEqual([revertLabel, "Cancel"]);
      pressed("Cancel");
      expect(onCancel).toHaveBeenCalledTimes(1);
      pressed(revertLabel);
      expect(onRevert).toHaveBeenCalledTimes(1);
    },
  );

  it.each([
    [false, "Upload your changes", "Upload"],
    [true, "Upload all changed files", "Upload all changes"],
  ])(
    "Unsubmitted with multipleFiles %s uploads the file with the fixed description",
    (multipleFiles, title, uploadLabel) => {
      const handleSubmit = vi.fn();
      renderWithProviders(
        <Unsubmitted
          file="//demo_stream/art/main/hero.blend"
          multipleFiles={multipleFiles}
          handleSubmit={handleSubmit}
          onRevert={() => {}}
        />,
      );
      expect(document.getElementById("details-title")).toHaveTextContent(title);
      expect(labels()).toEqual(["Revert", uploadLabel]);
      pressed(uploadLabel);
      expect(handleSubmit).toHaveBeenCalledWith(
        "//demo_stream/art/main/hero.blend",
        "Auto submit - Tesmar DAM Plugin",
      );
    },
  );

  it("asks before reverting, comes back on Cancel, and reverts the file on confirmation", () => {
    const onRevert = vi.fn();
    renderWithProviders(
      <Unsubmitted file="//f" multipleFiles handleSubmit={() => {}} onRevert={onRevert} />,
    );
    pressed("Revert");
    expect(onRevert).not.toHaveBeenCalled();
    expect(document.getElementById("details-title")).toHaveTextContent("Revert all your changes");
    pressed("Cancel");
    expect(document.getElementById("details-title")).toHaveTextContent("Upload all changed files");
    pressed("Revert");
    pressed("Revert All");
    expect(onRevert).toHaveBeenCalledWith("//f");
  });

  it("UploadSuccess points to the web interface with a link that opens no new window", () => {
    renderWithProviders(<UploadSuccess />);
    expect(document.getElementById("details-title")).toHaveTextContent(
      "Changes uploaded successfully.",
    );
    expect(document.getElementById("details-message")).toHaveTextContent(
      "You can see the version history in the Tesmar DAM web interface.",
    );
    const link = document.querySelector("sp-link");
    expect(link).toHaveTextContent("web interface.");
    expect(link).not.toHaveAttribute("target");
    expect(getComputedStyle(box()).borderColor).toBe("rgb(53, 158, 125)");
    expect(sbuttons()).toEqual([]);
  });

  it.each([
    [
      "Loader",
      <Loader message="Uploading changes to server..." />,
      "Uploading changes to server...",
    ],
    ["a list's busy line", <ListBusy message="Opening hero.blend..." />, "Opening hero.blend..."],
    ["a list's busy line without its own text", <ListBusy />, "Loading..."],
  ])("%s says what it waits for, beside a busy sign", (_, element, text) => {
    renderWithProviders(element);
    expect(screen.getByRole("status")).toHaveTextContent(new RegExp(`^${text}$`));
    expect(document.querySelector("[data-busy]")).not.toBeNull();
  });
});
