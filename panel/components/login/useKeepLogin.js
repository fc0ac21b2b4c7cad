// The login's choice to stay logged in: what the user ticked last time, whether the desktop's secret
// store can keep a session (asked as the login opens), and what a successful login then does with
// its session: keep it, or make sure that none is kept any longer.
import { useEffect, useState } from "react";
import {
  UNAVAILABLE,
  chooseKeepLogin,
  forgetKeptSession,
  keepLoginChosen,
  keepSession,
  secretStoreStatus,
} from "../../keptSession/keptSession.js";

export function useKeepLogin() {
  const [keep, setKeep] = useState(keepLoginChosen);
  const [store, setStore] = useState(null);

  useEffect(() => {
    let open = true;
    secretStoreStatus().then((status) => open && setStore(status));
    return () => {
      open = false;
    };
  }, []);

  const choose = (chosen) => {
    setKeep(chosen);
    chooseKeepLogin(chosen);
  };

  // A store that is locked or missing holds nothing of ours to forget; one that the administrator
  // turned off may still hold a session kept before.
  const afterLogin = (login) => {
    if (keep && store?.available) keepSession(login);
    else if (store?.available || store?.reason === UNAVAILABLE.TURNED_OFF) forgetKeptSession();
  };

  return { keep, store, choose, afterLogin };
}
