// Merges rapid calls (the typing of a search text) into one call after a quiet period.
export const DEFAULT_DEBOUNCE_DELAY = 300;

export function debounce(operation, delay = DEFAULT_DEBOUNCE_DELAY) {
  let pending = null;
  return (...args) => {
    clearTimeout(pending);
    pending = setTimeout(() => {
      pending = null;
      operation(...args);
    }, delay);
  };
}
