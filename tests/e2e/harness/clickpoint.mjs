// Where a real mouse click on an element lands: its centre, once the element has held still for two
// frames and the page shows it at that point. A row that moves meanwhile (a line above it appearing
// or going as answers arrive) would otherwise take the click to whatever comes in its place.

// A page expression that gives { x, y }, or null while there is no such element or it still moves.
// `element` is a page expression for the element; `block` where scrolling puts it.
export function clickPointExpression(element, block = "nearest") {
  return `(async () => {
    const element = ${element};
    if (!element) return null;
    element.scrollIntoView({ block: ${JSON.stringify(block)}, inline: "nearest" });
    const box = () => {
      const { left, top, width, height } = element.getBoundingClientRect();
      return { left, top, width, height };
    };
    const frame = () => new Promise((resolve) => requestAnimationFrame(() => resolve()));
    const before = JSON.stringify(box());
    await frame();
    await frame();
    const after = box();
    if (!element.isConnected || JSON.stringify(after) !== before || after.width === 0) return null;
    const x = after.left + after.width / 2;
    const y = after.top + after.height / 2;
    const shown = document.elementFromPoint(x, y);
    return shown && element.contains(shown) ? { x, y } : null;
  })()`;
}
