// The emulated `photoshop` module: the host's active document, and save notices from the host
// delivered as the "backgroundSaveCompleted" notification.
define(function () {
  "use strict";
  const bridge = window.PSWebViewBridge;
  const SAVE_EVENT = "backgroundSaveCompleted";
  const listeners = [];

  // Accepts both the documented form ["backgroundSaveCompleted"] and [{ event: "backgroundSaveCompleted" }].
  function asksForSaveNotices(events) {
    const list = Array.isArray(events) ? events : [];
    if (list.indexOf(SAVE_EVENT) !== -1) return true;
    return list.some(function (entry) {
      return entry !== null && typeof entry === "object" && entry.event === SAVE_EVENT;
    });
  }

  bridge.activeDocumentWasSaved.connect(function () {
    // A copy, so that a listener removing itself does not make the next one miss the notice.
    listeners.slice().forEach(function (listener) {
      listener(SAVE_EVENT);
    });
  });

  function documentRecord() {
    return Object.defineProperty({}, "path", {
      enumerable: true,
      get: function () {
        return bridge.activeDocumentPath;
      },
    });
  }

  const app = Object.defineProperty({}, "activeDocument", {
    enumerable: true,
    get: documentRecord,
  });

  const action = {
    addNotificationListener: function (events, listener) {
      if (!asksForSaveNotices(events)) {
        console.warn("addNotificationListener currently only supports backgroundSaveCompleted.");
        return;
      }
      listeners.push(listener);
    },
    removeNotificationListener: function (events, listener) {
      if (!asksForSaveNotices(events)) {
        console.warn("removeNotificationListener currently only supports backgroundSaveCompleted.");
        return;
      }
      const index = listeners.indexOf(listener);
      if (index !== -1) listeners.splice(index, 1);
    },
  };

  return { app: app, action: action };
});
