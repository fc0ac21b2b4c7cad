// Whether a wait has lasted past the panel's request time limit: false while `waiting` is false,
// true once it has been true without a break for that long. Waits that are never cut short (file
// transfers, changes at the agent) use it to say that the answer is late, not that it failed.
import { useEffect, useState } from "react";
import { requestTimeLimitMs } from "../settings.js";

export function useOverdue(waiting) {
  const [overdue, setOverdue] = useState(false);
  useEffect(() => {
    setOverdue(false);
    if (!waiting) return undefined;
    const timer = setTimeout(() => setOverdue(true), requestTimeLimitMs());
    return () => clearTimeout(timer);
  }, [waiting]);
  return overdue;
}
