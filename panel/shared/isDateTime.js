// Whether a server's date-time parses, so that it has an age to show; a value that does not is
// left out rather than shown as a number that means nothing.
export function isDateTime(value) {
  return (
    (typeof value === "string" || typeof value === "number") &&
    Number.isFinite(new Date(value).getTime())
  );
}
