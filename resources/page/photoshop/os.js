// The emulated `os` module: the operating system's name and version as the native side reports them.
define(function () {
  "use strict";
  const bridge = window.PSWebViewBridge;
  return {
    platform: function () {
      return bridge.platform;
    },
    release: function () {
      return bridge.release;
    },
  };
});
