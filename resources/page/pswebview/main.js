// The loader's main module: the emulated plugin API modules and the UI kit load first, because the
// panel bundle reaches them through the loader's synchronous require, which only returns modules
// that are already loaded. The panel bundle and the kit each have a later part, with what only the
// screens after the login use: it is loaded once the first screen is painted, so that the first
// screen waits for none of it.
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
    "spectrum-components-later": "./spectrum-components/later.spectrum-components",
  },
});

const KIT_LATER_PART = "spectrum-components-later";
const PANEL_LATER_PART = "index-later";

// Calls `then` once the entry of this name is on the page's timeline (perhaps already).
function whenOnTimeline(type, name, then) {
  const observer = new PerformanceObserver((entries) => {
    if (entries.getEntriesByName(name).length === 0) return;
    observer.disconnect();
    then();
  });
  observer.observe({ type, buffered: true });
}

// Calls `then` once the panel's first screen is painted: the page's first paint of text or a
// picture, or, where the page drew the first screen ahead (pswebview/firstscreen.js), the frame
// after the panel's own took its place.
function whenFirstScreenPainted(then) {
  if (document.querySelector("[data-first-screen]") === null) {
    whenOnTimeline("paint", "first-contentful-paint", then);
    return;
  }
  whenOnTimeline("mark", "first screen handed over", () =>
    requestAnimationFrame(() => setTimeout(then)),
  );
}

// Both parts are fetched at once; the kit's runs first, so that the later screens' elements are
// defined before any of those screens can show.
function loadLaterParts() {
  // For the page's timeline (benchmarks and tests read it).
  performance.mark("later parts asked for");
  for (const part of [KIT_LATER_PART, PANEL_LATER_PART]) {
    const preload = document.createElement("link");
    preload.rel = "preload";
    preload.as = "script";
    preload.href = requirejs.toUrl(`${part}.js`);
    document.head.appendChild(preload);
  }
  requirejs([KIT_LATER_PART], () => requirejs([PANEL_LATER_PART]));
}

// The panel reads what the login remembers as it first renders.
requirejs(["uxp", "photoshop", "os", "spectrum-components"], function () {
  PSWebViewRememberedLogin.connected.then(() => {
    requirejs(["index"]);
    whenFirstScreenPainted(loadLaterParts);
  });
});
