// Keeps the keyboard focus from falling to nothing. When the focused element leaves the document
// (a card that opened the next screen, a button whose box was replaced) or stops taking the focus
// (a list emptied while the next folder loads), the focus goes where the
// work continues: the first element marked `data-focus-landing` (a list, the asset view's heading,
// a status box). While only a fallback (`data-focus-landing="fallback"`, such as a Back button) is
// there, the focus waits on it and moves on once the real landing shows (a list still loading),
// unless the user has moved it meanwhile.
import { useEffect } from "react";

const LANDING = "[data-focus-landing]";
export const FALLBACK_LANDING = { "data-focus-landing": "fallback" };

function isFallback(element) {
  return element.getAttribute("data-focus-landing") === "fallback";
}

function bestLanding() {
  const landings = [...document.querySelectorAll(LANDING)];
  return landings.find((element) => !isFallback(element)) ?? landings[0] ?? null;
}

// The focused element went away, or can no longer take the focus (a list that lost its rows).
function focusLost(lastFocused) {
  const active = document.activeElement;
  if (!(active === null || active === document.body) || !lastFocused) return false;
  return !lastFocused.isConnected || lastFocused.tabIndex < 0;
}

export function useFocusRescue() {
  useEffect(() => {
    let lastFocused = null;
    // The fallback the focus was put on, while the real landing is awaited.
    let waitingOn = null;

    const onFocusIn = (event) => {
      lastFocused = event.target;
      if (event.target !== waitingOn) waitingOn = null;
    };

    const land = () => {
      if (typeof document === "undefined") return; // a test's page already taken down
      const lost = focusLost(lastFocused);
      if (!lost && !(waitingOn && document.activeElement === waitingOn)) return;
      const landing = bestLanding();
      if (!landing || landing === waitingOn) return;
      landing.focus({ preventScroll: true });
      if (document.activeElement !== landing) return;
      lastFocused = landing;
      waitingOn = isFallback(landing) ? landing : null;
    };

    document.addEventListener("focusin", onFocusIn);
    const observer = new MutationObserver(land);
    // A list becomes a landing when its first rows arrive.
    observer.observe(document.body, {
      childList: true,
      subtree: true,
      attributes: true,
      attributeFilter: ["tabindex", "data-focus-landing"],
    });
    return () => {
      document.removeEventListener("focusin", onFocusIn);
      observer.disconnect();
    };
  }, []);
}
