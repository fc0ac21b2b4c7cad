// A windowed list: only the rows in view, and a few around them, are in the document, so a folder
// of thousands of files or a long project list stays quick to show and to scroll. The list scrolls
// with the panel (the nearest scrolling ancestor), wherever it stands in the view.
//
// A row element is kept for a place in the window rather than for an item: a scroll step hands
// the elements of rows that left to the rows that came in, so scrolling updates a few texts and
// pictures instead of building and dropping whole rows (and their garbage) every frame.
import { memo, useCallback, useLayoutEffect, useRef, useState } from "react";
import { useVirtualizer } from "@tanstack/react-virtual";
import { ScrollingContext, useScrolling } from "./scrolling.js";
import { assignPlaces } from "./rowPlaces.js";

// Item keys are list number * MAX_ITEMS + position, whole numbers that stay exact in a double.
const MAX_ITEMS = 2 ** 26;
let listsShown = 0;

// Rows kept beyond each edge of the view, so that a scroll step never shows an empty gap.
const OVERSCAN = 6;

function grewAtEnd(before, after) {
  if (after.length < before.length) return false;
  for (let index = 0; index < before.length; index += 1) {
    if (after[index] !== before[index]) return false;
  }
  return true;
}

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

// One row of the window. It is measured when it is shown and whenever its place takes another
// item: its element stays the same, so an element callback would not run again. A row whose item
// and offset are unchanged is not drawn again when the window moves.
// `rowProps` (hooks/useListKeys.js) makes it a row of a keyboard list, `active` its active one.
const WindowRow = memo(function WindowRow({
  index,
  item,
  start,
  measure,
  renderRow,
  rowProps,
  active,
}) {
  const element = useRef(null);
  useLayoutEffect(() => measure(element.current), [index, measure]);
  useLayoutEffect(() => () => measure(null), [measure]);
  return (
    <div
      ref={element}
      {...rowProps?.(index, active)}
      data-index={index}
      style={{
        position: "absolute",
        top: 0,
        left: 0,
        width: "100%",
        transform: `translateY(${start}px)`,
      }}
    >
      {renderRow(item, index)}
    </div>
  );
});

// `listProps` and `rowProps`: the attributes of a keyboard list and of its rows, `activeIndex` its
// active row (hooks/useListKeys.js, its `rowAttributes`). `keyboard`: a ref
// that this list fills with what the list's keys need of the window: `scrollToRow(index)`, and
// `rowsPerPage()` for Page Up and Page Down.
export function VirtualRows({
  items,
  estimateSize,
  renderRow,
  listProps,
  rowProps,
  activeIndex,
  keyboard,
}) {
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

  // Measured heights are kept by list and position: a new list never inherits the heights of the
  // rows that stood at the same positions before, and no text key is made for each of thousands
  // of items. A list that only grew at its end (a listing still arriving) is the same list. Kept
  // in a ref, not state with an initialiser: no function made here may name `items` (see below).
  const shown = useRef(null);
  if (shown.current?.items !== items) {
    const same = shown.current !== null && grewAtEnd(shown.current.items, items);
    shown.current = { items, number: same ? shown.current.number : (listsShown += 1) };
  }
  const listNumber = shown.current.number;
  const getItemKey = useCallback((index) => listNumber * MAX_ITEMS + index, [listNumber]);
  const virtualizer = useVirtualizer({
    count: items.length,
    getScrollElement: () => scrollElement,
    estimateSize: () => estimateSize,
    getItemKey,
    overscan: OVERSCAN,
    scrollMargin,
  });

  // A list that goes lets its virtualizer drop what it measured of every item. The engine's
  // optimised code of the next list can keep the previous virtualizer alive for a while, and with
  // it a listing of thousands of items.
  useLayoutEffect(
    () => () => {
      // Disabled, it measures nothing; asking for its rows again replaces every result it kept.
      virtualizer.setOptions({ ...virtualizer.options, enabled: false });
      virtualizer.getVirtualItems();
    },
    [virtualizer],
  );

  useLayoutEffect(() => {
    if (!keyboard) return;
    keyboard.current = {
      scrollToRow: (index) => virtualizer.scrollToIndex(index, { align: "auto" }),
      rowsPerPage: () =>
        Math.max(1, Math.floor((scrollElement?.clientHeight ?? estimateSize) / estimateSize) - 1),
    };
  });

  // The list's own flag is set before the rows of a scroll step are drawn; ours keeps the rest
  // period whatever the list does with its flag meanwhile.
  const scrolling = useScrolling(scrollElement) || virtualizer.isScrolling;

  const rows = virtualizer.getVirtualItems();
  // Worked out again from the last drawn window on every drawing, so a drawing that is thrown
  // away changes nothing.
  const drawnPlaces = useRef(new Map());
  const places = assignPlaces(
    drawnPlaces.current,
    rows.map((row) => row.index),
  );
  useLayoutEffect(() => {
    drawnPlaces.current = places;
  });
  // In the document the rows stand in the order of their places, so that no element is moved when
  // items change places; where each is shown comes from its offset alone.
  const rowsInPlaceOrder = [...rows].sort((a, b) => places.get(a.index) - places.get(b.index));

  // A plain loop: the closures of a drawing share one scope, and the engine's optimised code can
  // keep an old closure alive; one that named `items` would keep the whole list in that scope.
  const windowRows = [];
  for (const row of rowsInPlaceOrder) {
    windowRows.push(
      <WindowRow
        key={places.get(row.index)}
        index={row.index}
        start={row.start - scrollMargin}
        measure={virtualizer.measureElement}
        item={items[row.index]}
        renderRow={renderRow}
        rowProps={rowProps}
        active={row.index === activeIndex}
      />,
    );
  }

  return (
    <ScrollingContext.Provider value={scrolling}>
      <div
        {...listProps}
        ref={list}
        style={{ position: "relative", height: virtualizer.getTotalSize() }}
      >
        {windowRows}
      </div>
    </ScrollingContext.Provider>
  );
}
