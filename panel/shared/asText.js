// A value from a service as the text to show: nothing (undefined or null) shows as no text.
export function asText(value) {
  return value === undefined || value === null ? "" : String(value);
}
