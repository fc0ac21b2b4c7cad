// Common set-up of the panel's unit tests: DOM matchers, and the modal dialog behaviour that
// jsdom lacks (opening, closing with a return value and the close event).
import "@testing-library/jest-dom/vitest";
import { cleanup } from "@testing-library/react";
import { afterEach } from "vitest";

afterEach(cleanup);

const dialog = window.HTMLDialogElement.prototype;
if (!dialog.showModal) {
  dialog.showModal = function showModal() {
    this.setAttribute("open", "");
  };
  dialog.close = function close(returnValue) {
    if (!this.hasAttribute("open")) return;
    if (returnValue !== undefined) this.returnValue = returnValue;
    this.removeAttribute("open");
    this.dispatchEvent(new Event("close"));
  };
}
