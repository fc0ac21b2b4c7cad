// What the UI kit needs from the web engine and Chromium 87 (Qt WebEngine 5.15) does not offer. It
// runs before the kit defines any element. Each supplement detects the gap first, so it steps aside
// on an engine that has the feature and can be deleted once the engine is that new.

// Chromium 87 (Qt WebEngine 5.15) lacks the `signal` option of addEventListener (Chromium 90 has it):
// it ignores the option, so aborting leaves the listener in place. The kit's overlay triggers and
// menus re-register their listeners on every update and abort the old ones; without this, handlers
// pile up and a picker toggles open and shut again on one click.
function engineHonoursListenerSignal() {
  let signalRead = false;
  const options = {
    get signal() {
      signalRead = true;
      return undefined;
    },
  };
  const target = new EventTarget();
  const listener = () => {};
  target.addEventListener("probe", listener, options);
  target.removeEventListener("probe", listener, options);
  return signalRead;
}

function supplyListenerSignal() {
  const addEventListener = EventTarget.prototype.addEventListener;
  EventTarget.prototype.addEventListener = function (type, listener, options) {
    const signal = typeof options === "object" && options !== null ? options.signal : undefined;
    if (!signal) return addEventListener.call(this, type, listener, options);
    if (signal.aborted) return undefined;
    addEventListener.call(this, type, listener, options);
    const removeListener = () => this.removeEventListener(type, listener, Boolean(options.capture));
    addEventListener.call(signal, "abort", removeListener, { once: true });
    return undefined;
  };
}

// Chromium 87 (Qt WebEngine 5.15) lacks the individual `translate` CSS property (Chromium 104 has
// it). The kit places an opened picker menu by writing `style.translate = "Xpx Ypx"`; without an
// accessor that write lands on the style object and the menu stays at the window's top left. The
// kit's overlay boxes carry no inline transform of their own, so the offset becomes the transform.
function supplyStyleTranslate() {
  Object.defineProperty(CSSStyleDeclaration.prototype, "translate", {
    configurable: true,
    enumerable: true,
    get() {
      const offset = /^translate\((.*)\)$/.exec(this.transform);
      return offset ? offset[1].replace(",", "") : "";
    },
    set(value) {
      const offset = String(value ?? "").trim();
      this.transform =
        offset === "" || offset === "none" ? "" : `translate(${offset.replace(/\s+/, ", ")})`;
    },
  });
}

// Chromium 87 (Qt WebEngine 5.15) lacks selector lists inside `:not()` (Chromium 88 has them):
// `matches(':not([slot="x"], slot)')` throws, and the kit's overlays ask exactly that when they
// open. "Not a and not b" is the same as `:not(a):not(b)`, which the engine accepts. Only selectors
// the engine rejects are rewritten; the rewritten form is remembered per selector text.
function engineAcceptsNotLists() {
  try {
    document.createDocumentFragment().querySelector(":not(a, b)");
    return true;
  } catch {
    return false;
  }
}

// The comma-separated arguments of the parenthesis opened just before `from`, and where it closes;
// null when it never closes.
function readArguments(text, from) {
  const parts = [];
  let partStart = from;
  let depth = 0;
  let quote = null;
  for (let i = from; i < text.length; i += 1) {
    const c = text[i];
    if (c === "\\") i += 1;
    else if (quote) quote = c === quote ? null : quote;
    else if (c === '"' || c === "'") quote = c;
    else if (c === "(") depth += 1;
    else if (c === ")" && depth > 0) depth -= 1;
    else if (c === ")" || (c === "," && depth === 0)) {
      parts.push(text.slice(partStart, i).trim());
      partStart = i + 1;
      if (c === ")") return { parts, end: i };
    }
  }
  return null;
}

function splitNotLists(selector) {
  let result = "";
  let rest = 0;
  for (;;) {
    const start = selector.indexOf(":not(", rest);
    const list = start === -1 ? null : readArguments(selector, start + ":not(".length);
    if (!list) return result + selector.slice(rest);
    result += selector.slice(rest, start);
    result += list.parts.map((part) => `:not(${splitNotLists(part)})`).join("");
    rest = list.end + 1;
  }
}

function supplyNotLists() {
  const rewritten = new Map();
  const withSplitNotLists = (query) =>
    function (selector, ...more) {
      const known = rewritten.get(selector);
      if (known) return query.call(this, known, ...more);
      try {
        return query.call(this, selector, ...more);
      } catch (error) {
        const split = typeof selector === "string" ? splitNotLists(selector) : selector;
        if (error.name !== "SyntaxError" || split === selector) throw error;
        const result = query.call(this, split, ...more);
        rewritten.set(selector, split);
        return result;
      }
    };
  const queries = [
    [Element.prototype, ["matches", "closest", "querySelector", "querySelectorAll"]],
    [Document.prototype, ["querySelector", "querySelectorAll"]],
    [DocumentFragment.prototype, ["querySelector", "querySelectorAll"]],
  ];
  for (const [prototype, names] of queries) {
    for (const name of names) prototype[name] = withSplitNotLists(prototype[name]);
  }
}

// Chromium 87 (Qt WebEngine 5.15) draws its own focus ring on every `:focus`; Chromium 90 moved
// that ring to `:focus-visible`. The kit's elements delegate focus to an inner control and draw
// their own ring for keyboard focus, so on 87 a mouse click also left an orange ring around a
// clicked picker. This restores the newer rule: no engine ring for a focus the user did not steer.
function chromiumMajorVersion() {
  const version = /Chrome\/(\d+)/.exec(navigator.userAgent);
  return version ? Number(version[1]) : Infinity;
}

function supplyFocusVisibleRing() {
  const style = document.createElement("style");
  style.textContent = ":focus:not(:focus-visible) { outline: none; }";
  document.head.appendChild(style);
}

if (!engineHonoursListenerSignal()) supplyListenerSignal();
if (!CSS.supports("translate", "1px 1px")) supplyStyleTranslate();
if (!engineAcceptsNotLists()) supplyNotLists();
if (chromiumMajorVersion() < 90) supplyFocusVisibleRing();
