// Unit tests of the panel: jsdom, with the plugin host's `uxp`, `photoshop` and `os` modules
// replaced by small fakes. Run from the repository root with --config panel/vitest.config.mjs.
import { defineConfig } from "vitest/config";
import { fileURLToPath } from "node:url";

const fake = (name) => fileURLToPath(new URL(`./testing/fakes/${name}.js`, import.meta.url));

export default defineConfig({
  root: fileURLToPath(new URL(".", import.meta.url)),
  // Keep the test cache with the repository's other tool caches, not inside the panel's sources.
  cacheDir: fileURLToPath(new URL("../node_modules/.vite/panel", import.meta.url)),
  esbuild: { jsx: "automatic" },
  resolve: {
    alias: [
      { find: /^uxp$/, replacement: fake("uxp") },
      { find: /^photoshop$/, replacement: fake("photoshop") },
      { find: /^os$/, replacement: fake("os") },
    ],
  },
  test: {
    environment: "jsdom",
    include: ["**/*.test.{js,jsx}"],
    setupFiles: ["./testing/setup.js"],
    restoreMocks: true,
  },
});
