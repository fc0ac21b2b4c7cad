// At the start of the panel: the session kept by an earlier login, when the user chose to stay
// logged in, goes into the store as if that login had just happened, so that the panel opens on the
// projects once the welcome screen is passed. The login remembers its address and user name, for
// the "session expired" line should the agent have ended it meanwhile.
import { useEffect, useState } from "react";
import { useAppDispatch } from "../store/hooks.js";
import { updateDAMLogin } from "../store/actions.js";
import { localStorageKeys } from "../store/localStorageKeys.js";
import { saveState } from "../store/saveState.js";
import { keepLoginChosen, readKeptSession } from "./keptSession.js";

// True while the kept session is being looked for.
export function useKeptSessionRestore() {
  const dispatch = useAppDispatch();
  const [restoring, setRestoring] = useState(keepLoginChosen);

  useEffect(() => {
    if (!restoring) return;
    readKeptSession().then((session) => {
      if (session) {
        saveState(localStorageKeys.DAM_URL, session.damUrl ?? "");
        saveState(localStorageKeys.USERNAME, session.user ?? "");
        dispatch(updateDAMLogin(session));
      }
      setRestoring(false);
    });
    // Once per root view: only its start looks for a kept session.
  }, []);

  return restoring;
}
