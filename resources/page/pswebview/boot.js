// Page bootstrap: fetches the native bridge into the global PSWebViewBridge and starts the AMD
// module loader with its main module. Filling the page's local storage with what the login
// remembers goes on meanwhile; the main module waits for it before the panel bundle, which reads it.
"use strict";

(async function boot() {
  PSWebViewRememberedLogin.connect(
    QZVObjectInjection.injectedObject(PSWebViewNativeNames.rememberedLoginObject),
  );
  window.PSWebViewBridge = await QZVObjectInjection.injectedObject(
    PSWebViewNativeNames.bridgeObject,
  );
  const loader = document.createElement("script");
  loader.src = "pswebview/require.js";
  loader.setAttribute("data-main", "pswebview/main");
  document.head.appendChild(loader);
})();
