// Keeps a newly shown element (a failure line) fully in view while what is above it still settles:
// blocks that arrive later push it down, and in a short panel it would end up cut off at the
// bottom edge. It is brought back into view whenever it stops being fully visible, until the user
// scrolls or presses a key, after which the view is theirs.
import { useEffect } from "react";

const USER_MOVES = ["wheel", "touchmove", "keydown", "mousedown"];
// Told at every step of a hundredth of the element passing the edge: a line pushed down by a few
// pixels is told too. (A ratio of 1 alone would never be told for a line that the panel's scroll
// bar clips by a pixel at the side.)
const STEPS = Array.from({ length: 101 }, (_, step) => step / 100);

export function useKeptInView(ref) {
  useEffect(() => {
    const element = ref.current;
    if (!element || typeof IntersectionObserver === "undefined") return undefined;
    const bringIntoView = () => element.scrollIntoView({ block: "nearest" });
    const observer = new IntersectionObserver(
      ([entry]) => {
        const { boundingClientRect: box, rootBounds: view } = entry;
        if (view && (box.top < view.top || box.bottom > view.bottom)) bringIntoView();
      },
      { threshold: STEPS },
    );
    const letGo = () => {
      observer.disconnect();
      USER_MOVES.forEach((name) => window.removeEventListener(name, letGo, true));
    };
    observer.observe(element);
    USER_MOVES.forEach((name) => window.addEventListener(name, letGo, true));
    return letGo;
  }, [ref]);
}
