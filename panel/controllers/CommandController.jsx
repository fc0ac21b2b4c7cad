// Turns a dialog view into a command that the plugin host can `run`: each run shows the same
// dialog element modally and returns when it closes, with the focus back where it was. The view is rendered on the first run only
// and keeps its state between runs.
import { flushSync } from "react-dom";
import { createRoot } from "react-dom/client";
import { showModalDialog } from "./showModalDialog.js";

const DEFAULT_SIZE = { width: 480, height: 320 };

export class CommandController {
  #id;
  #root = null;
  #viewFactory;
  #dialogOptions;

  constructor(viewFactory, { id, ...options } = {}) {
    this.#id = id;
    this.#viewFactory = viewFactory;
    this.#dialogOptions = { title: id, resize: "none", size: DEFAULT_SIZE, ...options };
    // The plugin host calls `run` as a plain function.
    this.run = this.run.bind(this);
  }

  async run() {
    if (!this.#root) {
      this.#root = document.createElement("dialog");
      const view = this.#viewFactory({ dialog: this.#root });
      // Rendered before the dialog opens, so that its autofocus target exists.
      const reactRoot = createRoot(this.#root);
      flushSync(() => reactRoot.render(view));
    }
    // Closed (Escape included), the dialog gives the focus back to what had it.
    const opener = document.activeElement;
    document.body.appendChild(this.#root);
    await showModalDialog(this.#root, this.#dialogOptions);
    this.#root.remove();
    if (opener && opener !== document.body && opener.isConnected) opener.focus();
  }
}
