// A list that is one Tab stop: the list itself takes the keyboard focus, Up and Down (and Home,
// End, Page Up, Page Down) move its active row, and Return opens that row by clicking the row's
// element marked OPENS, so that its click handler serves both. The row stays where it is in the
// document; the list names it as its active descendant, so a screen reader reads it and a
// windowed list can hand row elements to other items without moving the focus. Rows are found by
// their position, which stays the row's own while the list only grows.
//
//   const keys = useListKeys({ name: "Projects", count: items.length, firstItem: items[0] });
//   <div {...keys.listProps}>
//     {items.map((item, index) => (
//       <div {...keys.rowProps(index)}><Card {...OPENS} onClick={...} /></div>
//     ))}
//   </div>
import { useCallback, useEffect, useId, useRef, useState } from "react";

// The attribute of the element in a row that a click opens the row on.
export const OPENS = { "data-opens": "" };

const EVERY_ROW_OPENS = () => true;

// Rows moved by Page Up and Page Down when the caller does not know how many show at once.
const DEFAULT_PAGE = 10;

// The active row after `key`, or null for a key that does not move within a list.
export function movedIndex(key, index, count, page = DEFAULT_PAGE) {
  if (count === 0) return null;
  const last = count - 1;
  const clamp = (value) => Math.max(0, Math.min(last, value));
  switch (key) {
    case "ArrowDown":
      return clamp(index + 1);
    case "ArrowUp":
      return clamp(index - 1);
    case "Home":
      return 0;
    case "End":
      return last;
    case "PageDown":
      return clamp(index + page);
    case "PageUp":
      return clamp(index - page);
    default:
      return null;
  }
}

// - `name`: what the list is, read out when it takes the focus.
// - `isOpenable(index)`: false for a row that a click leaves alone.
// - `firstItem`: the list's first item; a list with another first item is another list, whose
//   first row is active again.
// - `page`: rows per Page Up or Page Down, or a function that counts them.
// - `landing`: the list is where the focus goes when what held it went away (useFocusRescue.js).
// - `scrollToRow(index)`: brings a row into view where the row may not be in the document to be
//   scrolled to (a windowed list).
// - `grid`: rows that hold links of their own (a version's page) are rows of a grid, each with
//   one cell (`cellProps`), since an option may hold nothing that takes the focus.
export function useListKeys({
  name,
  count,
  isOpenable = EVERY_ROW_OPENS,
  firstItem,
  page = DEFAULT_PAGE,
  landing = false,
  scrollToRow,
  grid = false,
}) {
  const listId = useId();
  const [active, setActive] = useState({ index: 0, firstItem, moves: 0 });
  let index = active.firstItem === firstItem ? active.index : 0;
  index = Math.min(index, count - 1);
  const rowId = useCallback((row) => `${listId}-row-${row}`, [listId]);

  // Only a move by key scrolls: a row picked by the mouse is in view already.
  const scrolled = useRef(0);
  useEffect(() => {
    if (active.moves === scrolled.current) return;
    scrolled.current = active.moves;
    if (scrollToRow) scrollToRow(active.index);
    else document.getElementById(rowId(active.index))?.scrollIntoView({ block: "nearest" });
  });

  function clickRow(row) {
    document.getElementById(rowId(row))?.querySelector("[data-opens]")?.click();
  }

  function onKeyDown(event) {
    if (event.altKey || event.ctrlKey || event.metaKey || event.target !== event.currentTarget) {
      return;
    }
    if (event.key === "Enter") {
      if (index >= 0 && isOpenable(index)) clickRow(index);
      event.preventDefault();
      return;
    }
    const next = movedIndex(event.key, index, count, typeof page === "function" ? page() : page);
    if (next === null) return;
    event.preventDefault();
    setActive({ index: next, firstItem, moves: active.moves + 1 });
  }

  // A click makes its row the active one, so that the keys go on from there.
  function onMouseDown(event) {
    const row = event.target.closest?.("[data-row-number]");
    if (!row || !event.currentTarget.contains(row)) return;
    const clicked = Number(row.getAttribute("data-row-number"));
    if (clicked !== index) setActive({ index: clicked, firstItem, moves: active.moves });
  }

  // The same function while the list's rows keep their number: a windowed list then draws again
  // only the rows whose `active` changed.
  const rowAttributes = useCallback(
    (row, active) => ({
      id: rowId(row),
      role: grid ? "row" : "option",
      "aria-selected": active,
      "aria-setsize": grid ? undefined : count,
      "aria-posinset": grid ? undefined : row + 1,
      "aria-disabled": isOpenable(row) ? undefined : true,
      "data-row-number": row,
      "data-active-row": active ? "" : undefined,
    }),
    [rowId, grid, count, isOpenable],
  );

  const hasRows = count > 0;
  return {
    activeIndex: index,
    // A list without rows is no list box (one must hold options) and no Tab stop.
    listProps: hasRows
      ? {
          role: grid ? "grid" : "listbox",
          tabIndex: 0,
          "aria-label": name,
          "aria-activedescendant": rowId(index),
          "data-keyboard-list": "",
          "data-focus-landing": landing ? "list" : undefined,
          onKeyDown,
          onMouseDown,
        }
      : { "data-keyboard-list": "" },
    rowProps: (row) => rowAttributes(row, row === index),
    // For a windowed list, which tells each row whether it is the active one (VirtualRows.jsx).
    rowAttributes,
    cellProps: { role: "gridcell" },
  };
}
