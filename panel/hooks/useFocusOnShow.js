// Gives the focus to a control as it shows, when the control that had the focus went away to make
// room for it (the revert confirmation in place of the upload prompt, and back). A focus that the
// user has put elsewhere stays there. Kit controls take the focus once they have drawn themselves.
import { useLayoutEffect } from "react";

function focusFellAway() {
  const active = document.activeElement;
  return active === null || active === document.body || active.hasAttribute("data-focus-landing");
}

// `when`: false while the control should not take the focus (it was not shown by the user's act).
export function useFocusOnShow(ref, when = true) {
  useLayoutEffect(() => {
    const control = ref.current;
    if (!when || !control || !focusFellAway()) return;
    control.focus({ preventScroll: true });
    Promise.resolve(control.updateComplete).then(() => {
      if (control.isConnected && focusFellAway()) control.focus({ preventScroll: true });
    });
  }, [ref, when]);
}
