// The loader's main module: the emulated plugin API modules and the UI kit load first, because the
// panel bundle reaches them through the loader's synchronous require, which only returns modules
// that are already loaded.
"use strict";

// The loader waits for a 4 ms timer before it takes up each request, so that the defines of the
// script that asked have run; a microtask comes after them too, without the timer's delay.
requirejs.nextTick = function (callback) {
  Promise.resolve().then(callback);
};
requirejs.s.contexts._.nextTick = requirejs.nextTick;

requirejs.config({
  baseUrl: "",
  paths: {
    uxp: "./photoshop/uxp",
    photoshop: "./photoshop/photoshop",
    os: "./photoshop/os",
    "spectrum-components": "./spectrum-components/spectrum-components",
  },
});

// The panel reads what the login remembers as it first renders.
requirejs(["uxp", "photoshop", "os", "spectrum-components"], function () {
  PSWebViewRememberedLogin.connected.then(() => requirejs(["index"]));
});
