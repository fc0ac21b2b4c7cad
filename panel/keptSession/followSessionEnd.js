// A session that ends in this panel (a logout, an expired session, the error catcher's way back to
// the login) is no longer kept for the next start, of this panel or of any other.
import { forgetKeptSession } from "./keptSession.js";

// Returns the store's unsubscribe.
export function forgetKeptSessionWhenSessionEnds(store) {
  let loggedIn = Boolean(store.getState().account_key);
  return store.subscribe(() => {
    const stillLoggedIn = Boolean(store.getState().account_key);
    if (loggedIn && !stillLoggedIn) forgetKeptSession();
    loggedIn = stillLoggedIn;
  });
}
