// Page bootstrap: fetches the native bridge into the global PSWebViewBridge, fills the page's local
// storage with what the login remembers, then starts the AMD module loader with its main module.
"use strict";

(async function boot() {
  window.PSWebViewBridge = await QZVObjectInjection.injectedObject(
    PSWebViewNativeNames.bridgeObject,
  );
  await PSWebViewRememberedLogin.connect(
    await QZVObjectInjection.injectedObject(PSWebViewNativeNames.rememberedLoginObject),
  );
  const loader = document.createElement("script");
  loader.src = "pswebview/require.js";
  loader.setAttribute("data-main", "pswebview/main");
  document.head.appendChild(loader);
})();
