// Whether the windowed list around a row is being scrolled. Rows that pass by during a scroll ask
// for nothing; their pictures are asked for once the list comes to rest with them in view.
import { createContext, useEffect, useState } from "react";

export const ScrollingContext = createContext(false);

// Time without scroll events after which a list counts as at rest.
export const SCROLL_REST_MS = 150;

// Whether `element` has been scrolled within the last SCROLL_REST_MS.
export function useScrolling(element) {
  const [scrolling, setScrolling] = useState(false);
  useEffect(() => {
    if (!element) return undefined;
    let rest = null;
    const onScroll = () => {
      setScrolling(true);
      clearTimeout(rest);
      rest = setTimeout(() => setScrolling(false), SCROLL_REST_MS);
    };
    element.addEventListener("scroll", onScroll, { passive: true });
    return () => {
      element.removeEventListener("scroll", onScroll);
      clearTimeout(rest);
    };
  }, [element]);
  return scrolling;
}
