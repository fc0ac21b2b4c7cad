// Panel entry: registers the panel with the plugin host through entrypoints.setup.
import { entrypoints } from "uxp";

entrypoints.setup({
  plugin: { create() {} },
  panels: {
    tesmardam: {
      create() {},
      show(event) {
        const root = document.createElement("div");
        root.textContent = "Tesmar DAM";
        event.node.appendChild(root);
      },
    },
  },
});
