// The first screen that the page build drew ahead (the welcome, in a theme root marked
// data-first-screen) shows while the scripts load. Once the panel has drawn a screen of its own in
// its theme root (the welcome, with the offline banner above it when offline), the drawn-ahead one
// goes. A Continue pressed on it meanwhile is not lost: it is pressed on the panel's welcome, and
// the focus follows.
"use strict";

(function handOverFirstScreen() {
  // The body then holds what the plugin host's page holds: the theme roots alone.
  document.currentScript.remove();
  const drawnAhead = document.querySelector("[data-first-screen]");
  if (!drawnAhead) return;
  const CONTINUE = '[data-screen="welcome"] sp-button';
  let continued = false;
  drawnAhead.addEventListener("click", (event) => {
    if (event.target.closest(CONTINUE)) continued = true;
  });

  // The panel's own theme root, once anything is drawn in its root (a screen, or what the error
  // catcher shows should the first drawing fail).
  function panelScreen() {
    for (const theme of document.querySelectorAll("sp-theme:not([data-first-screen])")) {
      if (theme.querySelector(":scope > div > *")) return theme;
    }
    return null;
  }

  const observer = new MutationObserver(() => {
    const panel = panelScreen();
    if (!panel) return;
    observer.disconnect();
    const hadFocus = drawnAhead.contains(document.activeElement);
    drawnAhead.remove();
    // For the page's timeline (benchmarks and tests read it).
    performance.mark("first screen handed over");
    const panelContinue = panel.querySelector(CONTINUE);
    if (!panelContinue) return;
    if (continued) {
      panelContinue.click();
    } else if (hadFocus) {
      // The kit's button takes the focus once it has drawn itself.
      Promise.resolve(panelContinue.updateComplete).then(() => panelContinue.focus());
    }
  });
  observer.observe(document.body, { childList: true, subtree: true });
})();
