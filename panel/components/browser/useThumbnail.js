// The picture of a thumbnail address, fetched once when the element that shows it first appears,
// and released when that element goes (a long listing keeps only the pictures of rows in view).
import { useEffect, useState } from "react";
import { useAppSelector } from "../../store/hooks.js";
import { getDAMHeaders } from "../../api/headers.js";
import { getPicture } from "../../api/pictures.js";

export function useThumbnail(url) {
  const accountKey = useAppSelector((state) => state.account_key);
  const [picture, setPicture] = useState(null);

  useEffect(() => {
    setPicture(null);
    if (!url) return undefined;
    let shown = true;
    let objectUrl = null;
    getPicture({ url, headers: getDAMHeaders({ account_key: accountKey }) }).then(
      (blob) => {
        if (!shown || !blob) return;
        objectUrl = URL.createObjectURL(blob);
        setPicture(objectUrl);
      },
      () => {
        // A thumbnail that cannot be fetched leaves the file-type icon in place.
      },
    );
    return () => {
      shown = false;
      if (objectUrl) URL.revokeObjectURL(objectUrl);
    };
    // Only a new address asks again; the account key cannot change while a row is shown.
  }, [url]);

  return picture;
}
