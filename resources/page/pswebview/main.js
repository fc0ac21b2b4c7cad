// The loader's main module: the emulated plugin API modules and the UI kit load first, because the
// panel bundle reaches them through the loader's synchronous require, which only returns modules
// that are already loaded.
"use strict";

requirejs.config({
  baseUrl: "",
  paths: {
    uxp: "./photoshop/uxp",
    photoshop: "./photoshop/photoshop",
    os: "./photoshop/os",
    "spectrum-components": "./spectrum-components/spectrum-components",
  },
});

requirejs(["uxp", "photoshop", "os", "spectrum-components"], function () {
  requirejs(["index"]);
});
