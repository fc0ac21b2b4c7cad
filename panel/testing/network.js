// Puts the page offline or online for a test, as the engine does: the online state changes and
// the window hears the matching notice.
import { vi } from "vitest";

export function setOnline(online) {
  vi.spyOn(navigator, "onLine", "get").mockReturnValue(online);
  window.dispatchEvent(new Event(online ? "online" : "offline"));
}
