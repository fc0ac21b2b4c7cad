// Whether a value read from a service is a record (a JSON object), so that its members can be read;
// a list, a text or nothing is not.
export function isRecord(value) {
  return value !== null && typeof value === "object" && !Array.isArray(value);
}
