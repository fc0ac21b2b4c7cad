// In the panel bundle's first part, each screen of laterScreens.js is this stand-in: it draws the
// real screen once the later part has run and handed its screens over, and nothing before (the
// later part runs right after the first screen is painted, before a person can log in).
import { useSyncExternalStore } from "react";

let laterScreens = null;
const listeners = new Set();

function subscribe(listener) {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

const arrivedScreens = () => laterScreens;

// Called by the later part with the exports of laterScreens.js.
export function arrive(screens) {
  laterScreens = screens;
  for (const listener of listeners) listener();
}

// The stand-in for the later part's export `name`.
export function laterExport(name) {
  function LaterScreen(props) {
    const screens = useSyncExternalStore(subscribe, arrivedScreens);
    if (screens === null) return null;
    const Screen = screens[name];
    return <Screen {...props} />;
  }
  LaterScreen.displayName = `Later(${name})`;
  return LaterScreen;
}
