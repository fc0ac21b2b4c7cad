// Self-test of the emulated plugin API, for a developer to load through the module loader after the
// API modules: it checks them with console assertions and offers PSWebViewSelfTest.getFolder().
define(["uxp", "photoshop", "os"], function (uxp, photoshop, os) {
  "use strict";
  const bridge = window.PSWebViewBridge;

  console.assert(typeof os.platform() === "string", "os.platform() is a string");
  console.assert(typeof os.release() === "string", "os.release() is a string");
  console.assert(typeof uxp.versions.plugin === "string", "versions.plugin is a string");
  console.assert(
    photoshop.app.activeDocument.path === bridge.activeDocumentPath,
    "the active document's path is the bridge's",
  );

  bridge.activeDocumentPathChanged.connect(function (path) {
    console.debug("activeDocumentPathChanged to: " + path);
  });

  window.PSWebViewSelfTest = {
    getFolder: async function () {
      const folder = await uxp.storage.localFileSystem.getFolder();
      console.log(folder ? folder.nativePath : "no folder chosen");
    },
  };

  // Delivers a save notice as if the native side had emitted it.
  function simulateSave() {
    bridge.signalEmitted(PSWebViewNativeNames.saveSignalIndex, ["/test/document.txt"]);
  }

  [["backgroundSaveCompleted"], [{ event: "backgroundSaveCompleted" }]].forEach(function (events) {
    let calls = 0;
    const listener = function () {
      calls += 1;
    };
    photoshop.action.addNotificationListener(events, listener);
    simulateSave();
    console.assert(calls === 1, "a registered listener is called once per save");
    photoshop.action.removeNotificationListener(events, listener);
    simulateSave();
    console.assert(calls === 1, "a removed listener is not called");
  });
});
