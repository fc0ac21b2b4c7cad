// Shows a dialog element modally with a command's dialog options and resolves, with the
// dialog's return value, once the dialog has closed. The page's dialog element takes no title or
// size and its `showModal` returns at once, so both are supplied here.
export function showModalDialog(dialog, { title, resize, size }) {
  dialog.setAttribute("aria-label", title);
  dialog.style.boxSizing = "border-box";
  dialog.style.width = `${size.width}px`;
  dialog.style.height = `${size.height}px`;
  dialog.style.resize = resize;
  // The page's dialog is white by default, under the host's white text: it takes the host's colours.
  dialog.style.backgroundColor = "var(--uxp-host-background-color)";
  dialog.style.color = "var(--uxp-host-text-color)";

  const closed = new Promise((resolve) => {
    dialog.addEventListener("close", () => resolve(dialog.returnValue), { once: true });
  });
  dialog.showModal();
  // Custom elements are not always found by the dialog's own autofocus search.
  // A kit control takes the focus only once it has drawn itself.
  const autofocused = dialog.querySelector("[autofocus]");
  if (autofocused) {
    autofocused.focus();
    Promise.resolve(autofocused.updateComplete).then(() => {
      if (dialog.open && !dialog.contains(document.activeElement)) autofocused.focus();
    });
  }
  return closed;
}
