// Back as in a file browser: Backspace or Alt+Left anywhere on a screen that has a Back does what
// its Back does, except while the user types in a field (where Backspace deletes) or a menu or
// dialog is open above the screen.
import { useEffect, useRef } from "react";

const TYPING = "input, textarea, sp-textfield, sp-search, [contenteditable]";

function isTyping(event) {
  return event.composedPath().some((node) => node instanceof Element && node.matches(TYPING));
}

export function isBackKey(event) {
  if (event.ctrlKey || event.metaKey || event.shiftKey) return false;
  if (event.key === "Backspace") return !event.altKey;
  return event.key === "ArrowLeft" && event.altKey;
}

export function useBackKeys(onBack) {
  // The latest handler, without listening anew on every drawing.
  const back = useRef(onBack);
  back.current = onBack;
  useEffect(() => {
    const onKeyDown = (event) => {
      if (event.defaultPrevented || !isBackKey(event) || isTyping(event)) return;
      if (document.querySelector("dialog[open], [role='menu']")) return;
      event.preventDefault();
      back.current();
    };
    document.addEventListener("keydown", onKeyDown);
    return () => document.removeEventListener("keydown", onKeyDown);
  }, []);
}
