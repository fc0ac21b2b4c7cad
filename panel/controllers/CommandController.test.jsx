import { describe, expect, it, vi } from "vitest";
import { screen } from "@testing-library/react";
import { CommandController } from "./CommandController.jsx";

// Kit buttons are custom elements: the dialog must focus the one marked autofocus itself.
function ClosingView({ dialog }) {
  return (
    <div>
      <sp-button tabIndex={0}>other</sp-button>
      <sp-button tabIndex={0} autofocus onClick={() => dialog.close("ok")}>
        close
      </sp-button>
    </div>
  );
}

// Runs the command until its dialog is open, and gives the open dialog and the pending run.
function open(command) {
  const run = command.run();
  const dialog = document.querySelector("dialog[open]");
  return { dialog, run };
}

describe("CommandController", () => {
  it("shows a dialog titled with the id, not resizable, 480 by 320, when given only an id", async () => {
    const command = new CommandController(ClosingView, { id: "showHelp" });
    const { dialog, run } = open(command);
    expect(dialog).toHaveAttribute("aria-label", "showHelp");
    expect(dialog).toHaveStyle({ width: "480px", height: "320px", resize: "none" });
    dialog.close();
    await run;
  });

  it("takes the given options over the defaults, a given size as a whole", async () => {
    const command = new CommandController(ClosingView, {
      id: "showAbout",
      title: "About Tesmar DAM Plugin",
      size: { width: 480, height: 480 },
    });
    const { dialog, run } = open(command);
    expect(dialog).toHaveAttribute("aria-label", "About Tesmar DAM Plugin");
    expect(dialog).toHaveStyle({ width: "480px", height: "480px", resize: "none" });
    dialog.close();
    await run;
  });

  it("keeps its private slots out of its public members", () => {
    const command = new CommandController(ClosingView, { id: "showAbout" });
    expect(Object.keys(command)).toEqual(["run"]);
  });

  it("run, handed over as a plain function, waits until the dialog closes and then takes it away", async () => {
    const { run } = new CommandController(ClosingView, { id: "showAbout" });
    const finished = vi.fn();
    const running = run().then(finished);
    const dialog = document.querySelector("dialog[open]");
    await Promise.resolve();
    expect(finished).not.toHaveBeenCalled();
    const closeButton = screen.getByText("close");
    expect(document.activeElement).toBe(closeButton);

    closeButton.click();
    await running;
    expect(finished).toHaveBeenCalled();
    expect(dialog.returnValue).toBe("ok");
    expect(document.querySelector("dialog")).toBeNull();
  });

  it("run twice shows the same dialog and renders its view once", async () => {
    const viewFactory = vi.fn(ClosingView);
    const command = new CommandController(viewFactory, { id: "showAbout" });

    const first = open(command);
    first.dialog.close();
    await first.run;
    const second = open(command);
    expect(second.dialog).toBe(first.dialog);
    expect(screen.getAllByText("close")).toHaveLength(1);
    second.dialog.close();
    await second.run;
    expect(viewFactory).toHaveBeenCalledTimes(1);
  });
});
