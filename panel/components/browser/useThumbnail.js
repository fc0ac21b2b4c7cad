// The picture of a thumbnail address, asked for once when the element that shows it is on screen
// and its list is at rest, and released when the element goes: a long listing keeps only the
// pictures of rows in view, and rows that only fly past during a scroll ask for nothing.
import { useContext, useEffect, useRef, useState } from "react";
import { useAppSelector } from "../../store/hooks.js";
import { getDAMHeaders } from "../../api/headers.js";
import { getPicture } from "../../api/pictures.js";
import { ScrollingContext } from "./scrolling.js";

export function useThumbnail(url) {
  const accountKey = useAppSelector((state) => state.account_key);
  const scrolling = useContext(ScrollingContext);
  const [picture, setPicture] = useState(null);
  const askedFor = useRef(null);
  const shownPicture = useRef(null);
  const shown = useRef(true);

  useEffect(() => {
    shown.current = true;
    return () => {
      shown.current = false;
      if (shownPicture.current) URL.revokeObjectURL(shownPicture.current);
      shownPicture.current = null;
    };
  }, []);

  useEffect(() => {
    if (!url || scrolling || askedFor.current === url) return;
    askedFor.current = url;
    getPicture({ url, headers: getDAMHeaders({ account_key: accountKey }) }).then(
      (blob) => {
        if (!shown.current || askedFor.current !== url || !blob) return;
        if (shownPicture.current) URL.revokeObjectURL(shownPicture.current);
        shownPicture.current = URL.createObjectURL(blob);
        setPicture(shownPicture.current);
      },
      () => {
        // A thumbnail that cannot be fetched leaves the file-type icon in place.
      },
    );
  }, [url, scrolling]);

  return askedFor.current === url ? picture : null;
}
