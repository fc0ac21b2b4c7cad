// The picture of a thumbnail address, asked for once the element that shows it has been painted
// with it and its list is at rest, and released when the element goes or shows another address:
// a long listing keeps only the pictures of rows in view, rows that only fly past during a scroll
// ask for nothing, and the asks never hold up the drawing of the rows themselves.
import { useContext, useEffect, useRef, useState } from "react";
import { useAppSelector } from "../../store/hooks.js";
import { getDAMHeaders } from "../../api/headers.js";
import { getPicture } from "../../api/pictures.js";
import { ScrollingContext } from "./scrolling.js";

export function useThumbnail(url) {
  const accountKey = useAppSelector((state) => state.account_key);
  const scrolling = useContext(ScrollingContext);
  const [picture, setPicture] = useState(null);
  // The ask in flight or answered for the current address, and the picture made from it.
  const ask = useRef(null);
  const made = useRef(null);

  // A row element can be handed another file: the previous file's picture goes with its address.
  useEffect(
    () => () => {
      ask.current = null;
      if (made.current) URL.revokeObjectURL(made.current);
      made.current = null;
      setPicture(null);
    },
    [url],
  );

  useEffect(() => {
    if (!url || scrolling || ask.current) return undefined;
    let timer = null;
    const frame = requestAnimationFrame(() => {
      timer = setTimeout(() => {
        const thisAsk = {};
        ask.current = thisAsk;
        getPicture({ url, headers: getDAMHeaders({ account_key: accountKey }) }).then(
          (blob) => {
            if (ask.current !== thisAsk || !blob) return;
            made.current = URL.createObjectURL(blob);
            setPicture(made.current);
          },
          () => {
            // A thumbnail that cannot be fetched leaves the file-type icon in place.
          },
        );
      }, 0);
    });
    return () => {
      cancelAnimationFrame(frame);
      clearTimeout(timer);
    };
  }, [url, scrolling]);

  return picture;
}
