// A windowed list: only the rows in view, and a few around them, are in the document, so a folder
// of thousands of files or a long project list stays quick to show and to scroll. The list scrolls
// with the panel (the nearest scrolling ancestor), wherever it stands in the view.
import { useCallback, useLayoutEffect, useRef, useState } from "react";
import { useVirtualizer } from "@tanstack/react-virtual";
import { ScrollingContext, useScrolling } from "./scrolling.js";

// Rows kept beyond each edge of the view, so that a scroll step never shows an empty gap.
const OVERSCAN = 6;

function scrollParentOf(element) {
  for (let node = element.parentElement; node; node = node.parentElement) {
    const { overflowY } = window.getComputedStyle(node);
    if (overflowY === "auto" || overflowY === "scroll") return node;
  }
  return null;
}

// Where the list starts within the scrolled content.
function offsetWithin(element, scrollElement) {
  return Math.round(
    element.getBoundingClientRect().top -
      scrollElement.getBoundingClientRect().top +
      scrollElement.scrollTop,
  );
}

export function VirtualRows({ items, getKey, estimateSize, renderRow }) {
  const list = useRef(null);
  const [scrollElement, setScrollElement] = useState(null);
  const [scrollMargin, setScrollMargin] = useState(0);

  useLayoutEffect(() => {
    setScrollElement(scrollParentOf(list.current));
  }, []);

  // What stands above the list (a status box, a header) can change height at any time.
  useLayoutEffect(() => {
    if (!scrollElement) return undefined;
    const measure = () => setScrollMargin(offsetWithin(list.current, scrollElement));
    measure();
    if (typeof ResizeObserver === "undefined") return undefined;
    const observer = new ResizeObserver(measure);
    for (const child of scrollElement.children) observer.observe(child);
    return () => observer.disconnect();
  }, [scrollElement]);

  // Kept the same between drawings of the same items: a new key operation makes the list lay out
  // all its rows again.
  const getItemKey = useCallback((index) => getKey(items[index], index), [items, getKey]);
  const virtualizer = useVirtualizer({
    count: items.length,
    getScrollElement: () => scrollElement,
    estimateSize: () => estimateSize,
    getItemKey,
    overscan: OVERSCAN,
    scrollMargin,
  });

  // The list's own flag is set before the rows of a scroll step are drawn; ours keeps the rest
  // period whatever the list does with its flag meanwhile.
  const scrolling = useScrolling(scrollElement) || virtualizer.isScrolling;

  return (
    <ScrollingContext.Provider value={scrolling}>
      <div ref={list} style={{ position: "relative", height: virtualizer.getTotalSize() }}>
        {virtualizer.getVirtualItems().map((row) => (
          <div
            key={row.key}
            data-index={row.index}
            ref={virtualizer.measureElement}
            style={{
              position: "absolute",
              top: 0,
              left: 0,
              width: "100%",
              transform: `translateY(${row.start - scrollMargin}px)`,
            }}
          >
            {renderRow(items[row.index], row.index)}
          </div>
        ))}
      </div>
    </ScrollingContext.Provider>
  );
}
