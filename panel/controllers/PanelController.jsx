// Turns a view into the panel record that the plugin host drives through `create`, `show`,
// `hide` and `destroy`. The views live in a root element of their own that is attached to the
// host's node while shown, so hiding and showing keeps them and their state.
import { createRoot } from "react-dom/client";

const noop = () => {};

// The padding counts within the window's height: otherwise the page itself is 20 px taller than the
// window and scrolls, taking the top of the panel out of sight.
export const PANEL_ROOT_STYLE = {
  height: "100vh",
  overflow: "auto",
  padding: "10px 20px",
  boxSizing: "border-box",
};

export function PanelController(content, { menuItems = [], invokeMenu = noop } = {}) {
  let root = null;
  let attachment = null;

  const controller = {
    create() {
      root = document.createElement("div");
      Object.assign(root.style, PANEL_ROOT_STYLE);
      createRoot(root).render(content);
    },
    show(event) {
      if (!root) controller.create();
      if (attachment) return;
      attachment = event.node;
      attachment.appendChild(root);
    },
    hide() {
      if (!attachment || !root) return;
      attachment.removeChild(root);
      attachment = null;
    },
    destroy() {
      console.log("Panel destroyed");
    },
    menuItems,
    invokeMenu,
  };
  return controller;
}
