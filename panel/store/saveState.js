// Writes one value to the page's local storage. A full, refused or missing storage must not
// disturb the panel, so failures are ignored.
export function saveState(key, value) {
  try {
    window.localStorage.setItem(key, value);
  } catch (error) {
    // Remembering is a convenience only.
  }
}
