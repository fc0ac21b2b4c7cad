// The status poll after a save of the opened asset: ask the sync agent, at most ten times, whether
// it has registered the change, the first time 3000 ms after the save and each next time 3000 ms
// after the previous answer came. A try decides when the file is opened for edit (locked and
// offered for upload) or locked by another user; otherwise it is undecided. Only one try is ever
// on its way: a slow agent is not asked again before it has answered.
import { useEffect, useRef } from "react";

export const POLL_INTERVAL_MS = 3000;
export const MAX_TRIES = 10;

// `tryOnce(number)` makes one try and gives a promise of its end; it is always the one of the
// latest drawing. The poll runs while `polling` is true and restarts with every new
// `statusRecord`, as any status change ends it.
export function useStatusPoll(statusRecord, polling, tryOnce) {
  const latestTry = useRef(tryOnce);
  latestTry.current = tryOnce;

  useEffect(() => {
    if (!polling) return undefined;
    let ended = false;
    let timer;
    const tryAfterPause = (number) => {
      timer = setTimeout(async () => {
        await latestTry.current(number);
        if (!ended && number < MAX_TRIES) tryAfterPause(number + 1);
      }, POLL_INTERVAL_MS);
    };
    tryAfterPause(1);
    return () => {
      ended = true;
      clearTimeout(timer);
    };
  }, [statusRecord, polling]);
}
