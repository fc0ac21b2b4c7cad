// The value a view passed the previous time it was drawn (undefined at the first drawing), so a
// view can tell whether something changed since then.
import { useEffect, useRef } from "react";

export function usePrevious(value) {
  const previous = useRef();
  useEffect(() => {
    previous.current = value;
  });
  return previous.current;
}
