// The picture of a thumbnail address, asked for once the element that shows it has been painted
// with it and its list is at rest, and released when the element goes or shows another address:
// a long listing keeps only the pictures of rows in view, rows that only fly past during a scroll
// ask for nothing, and the asks wait for a moment when the page has nothing more urgent to do, so
// they never hold up the drawing of the rows themselves.
// The picture is decoded once into a bitmap of its own that the row draws at its size. Shown from
// an object address instead, every display of a thumbnail left one more decoded copy in the web
// engine's image cache, which keeps up to a thousand of them (about 15 MB of 64 px thumbnails over
// a day of browsing, and sixteen times that for 256 px ones).
import { useContext, useEffect, useRef, useState } from "react";
import { useAppSelector } from "../../store/hooks.js";
import { pictureHeaders } from "../../api/headers.js";
import { getPicture } from "../../api/pictures.js";
import { ScrollingContext } from "./scrolling.js";

// Longest wait for an idle moment: on a page that is never idle the pictures still come.
const IDLE_WAIT_MS = 500;

// Runs `callback` in the page's next idle moment (at once where the engine has no such notion);
// returns what cancels it.
function whenIdle(callback) {
  if (typeof window.requestIdleCallback !== "function") {
    const timer = setTimeout(callback, 0);
    return () => clearTimeout(timer);
  }
  const handle = window.requestIdleCallback(callback, { timeout: IDLE_WAIT_MS });
  return () => window.cancelIdleCallback(handle);
}

export function useThumbnail(url) {
  const damUrl = useAppSelector((state) => state.damUrl);
  const accountKey = useAppSelector((state) => state.account_key);
  const scrolling = useContext(ScrollingContext);
  const [picture, setPicture] = useState(null);
  // The ask in flight or answered for the current address, and the bitmap decoded from it.
  const ask = useRef(null);
  const made = useRef(null);

  // A row element can be handed another file: the previous file's picture goes with its address.
  useEffect(
    () => () => {
      ask.current = null;
      made.current?.close();
      made.current = null;
      setPicture(null);
    },
    [url],
  );

  useEffect(() => {
    if (!url || scrolling || ask.current) return undefined;
    let cancelIdle = () => {};
    const frame = requestAnimationFrame(() => {
      cancelIdle = whenIdle(() => {
        const thisAsk = {};
        ask.current = thisAsk;
        const headers = pictureHeaders({ damUrl, account_key: accountKey }, url);
        getPicture({ url, headers })
          .then((blob) => (blob && ask.current === thisAsk ? createImageBitmap(blob) : null))
          // A thumbnail that cannot be fetched or decoded leaves the file-type icon in place.
          .catch(() => null)
          .then((bitmap) => {
            if (!bitmap) return;
            if (ask.current !== thisAsk) {
              bitmap.close();
              return;
            }
            made.current = bitmap;
            setPicture(bitmap);
          });
      });
    });
    return () => {
      cancelAnimationFrame(frame);
      cancelIdle();
    };
  }, [url, scrolling]);

  return picture;
}
