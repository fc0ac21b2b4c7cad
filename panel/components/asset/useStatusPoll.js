// The status poll after a save of the opened asset: every 3000 ms, at most ten tries, ask the sync
// agent whether it has registered the change. A try decides when the file is opened for edit
// (locked and offered for upload) or locked by another user; otherwise it is undecided.
import { useEffect, useRef } from "react";

export const POLL_INTERVAL_MS = 3000;
export const MAX_TRIES = 10;

// `tryOnce(number)` makes one try; it is always the one of the latest drawing. The poll runs while
// `polling` is true and restarts with every new `statusRecord`, as any status change ends it.
export function useStatusPoll(statusRecord, polling, tryOnce) {
  const latestTry = useRef(tryOnce);
  latestTry.current = tryOnce;

  useEffect(() => {
    if (!polling) return undefined;
    let tries = 0;
    const timer = setInterval(() => {
      tries += 1;
      if (tries >= MAX_TRIES) clearInterval(timer);
      latestTry.current(tries);
    }, POLL_INTERVAL_MS);
    return () => clearInterval(timer);
  }, [statusRecord, polling]);
}
