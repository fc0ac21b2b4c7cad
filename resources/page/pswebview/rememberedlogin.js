// The login remembers the DAM address and user name in the page's local storage. The web engine
// keeps this panel's storage in memory (each running panel has its own), so the two values live in
// the native side's file that every panel shares: at start they are copied into local storage, and
// each later write of one of them goes back to the file. The panel keeps using localStorage as ever.
"use strict";

window.PSWebViewRememberedLogin = (() => {
  let markConnected;
  const connected = new Promise((resolve) => (markConnected = resolve));

  async function copyIntoLocalStorage(native) {
    const remembered = await native.remembered();
    for (const [key, value] of Object.entries(remembered)) {
      window.localStorage.setItem(key, value);
    }
    const keys = new Set(native.keys);
    const setItem = Storage.prototype.setItem;
    Storage.prototype.setItem = function setItemAndRemember(key, value) {
      setItem.call(this, key, value);
      if (this === window.localStorage && keys.has(String(key))) {
        native.remember(String(key), String(value));
      }
    };
  }

  return Object.freeze({
    // `native`: a promise of the remembered login object from the web channel.
    async connect(native) {
      try {
        await copyIntoLocalStorage(await native);
      } finally {
        // Without the file's values the panel still starts, as on a first run.
        markConnected();
      }
    },
    // Settles once local storage holds the remembered values (or reading them failed).
    connected,
  });
})();
