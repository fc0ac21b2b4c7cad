// The Versions tab's status record ({ state, ...details } over the file status table) with the
// moves that the tab's hooks share: the error box, a notice shown for five seconds, the reset, and
// the acknowledgement of another user's edit.
import { useRef, useState } from "react";
import { state } from "../shared/state.js";

const NOTICE_MS = 5000;

// Idle: nothing shown, so the tab refreshes its versions and checks the host's document.
export const isIdle = (status) => status.state === state.NONE || status.state === state.SUBMITTED;

export function useFileStatus() {
  const [status, setStatus] = useState({ state: state.NONE });
  const [errorMessage, setErrorMessage] = useState(undefined);
  // Once the user has said OK to the warning about another user's edit, the document check no
  // longer shows it, until the next reset.
  const warningAcknowledged = useRef(false);

  return {
    status,
    setStatus,
    errorMessage,
    warningAcknowledged,
    showError(message) {
      setErrorMessage(message || undefined);
      setStatus({ state: state.ERROR });
    },
    showNotice(notice) {
      setStatus({ state: notice });
      setTimeout(() => setStatus({ state: state.NONE }), NOTICE_MS);
    },
    reset() {
      warningAcknowledged.current = false;
      setErrorMessage(undefined);
      setStatus({ state: state.NONE });
    },
    acknowledgeWarning() {
      warningAcknowledged.current = true;
      setStatus({ state: state.NONE });
    },
  };
}
