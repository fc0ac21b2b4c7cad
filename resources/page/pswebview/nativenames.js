// The names that page script and native code must agree on. Their native twins stand in
// host/pagenames.h: change both together.
"use strict";

window.PSWebViewNativeNames = Object.freeze({
  // The bridge's name on the web channel.
  bridgeObject: "PSWebViewBridge",
  // The remembered login's name on the web channel.
  rememberedLoginObject: "PSWebViewRememberedLogin",
  // The web channel's method index of the bridge's activeDocumentWasSaved signal.
  saveSignalIndex: 6,
});
