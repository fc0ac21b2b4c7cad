// Builds the page-side files that the resource collections carry: the panel bundle `index.js`,
// the UI kit bundle, the AMD loader and the bootstrap page with the first screen drawn ahead. The
// panel and the kit each come in two parts: what the first screen needs, run before it is painted,
// and the rest (`index-later.js`, the kit's `later.spectrum-components.js`), run after. Output goes
// to build/page/, which the .qrc files point at.
import * as esbuild from "esbuild";
import { copyFile, mkdir } from "node:fs/promises";
import { existsSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { themeTrimPlugin } from "./theme-trim.mjs";
import { buildInTwoParts } from "./two-part-build.mjs";
import { writeBootstrapPage } from "./bootstrap-page.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const out = path.join(root, "build", "page");
const production = process.env.NODE_ENV !== "development";

// The web engine embeds Chromium 87: lower syntax for it (missing APIs are supplied elsewhere).
const common = {
  absWorkingDir: root,
  bundle: true,
  format: "iife",
  target: ["chrome87"],
  // PAGE_NO_MINIFY=1 keeps the panel's function names, for reading the web engine's profiles.
  minify: production && !process.env.PAGE_NO_MINIFY,
  legalComments: "none",
  logLevel: "warning",
  define: { "process.env.NODE_ENV": JSON.stringify(production ? "production" : "development") },
};

async function buildPanel() {
  await buildInTwoParts(esbuild, {
    options: {
      ...common,
      jsx: "automatic",
      loader: { ".svg": "text" },
      // The emulated plugin API modules are loaded by the page's AMD loader before the bundle runs;
      // the bundle reaches them through the loader's synchronous require.
      external: ["uxp", "photoshop", "os"],
    },
    first: { entry: path.join(root, "panel", "index.jsx"), outfile: path.join(out, "index.js") },
    later: {
      entry: path.join(root, "panel", "laterScreens.js"),
      outfile: path.join(out, "index-later.js"),
    },
    registry: "PSWebViewPanelParts",
    standIn: path.join(root, "panel", "laterScreenStandIn.jsx"),
  });
}

async function buildUiKit() {
  const kitFolder = path.join(root, "resources", "spectrum-components");
  const first = path.join(kitFolder, "kit-entry.js");
  const later = path.join(kitFolder, "kit-later-entry.js");
  if (!existsSync(first)) return;
  const kitOptions = {
    ...common,
    // The kit is a plain script run while the page's AMD loader is present. UMD wrappers in its
    // dependencies (focus-visible) test for a global define; an anonymous define() from inside the
    // kit would be taken as the kit's module or, run later, fail the loader with "Mismatched
    // anonymous define()". Hiding define keeps every wrapper on its plain-script branch.
    define: { ...common.define, define: "undefined" },
  };
  // The theme keeps only the tokens that the kit, the panel and the page's style sheets read.
  const readers = [
    path.join(out, "index.js"),
    path.join(out, "index-later.js"),
    path.join(root, "resources", "page", "custom-styles.css"),
  ];
  const kitBuild = { ...kitOptions, entryPoints: [first, later], outdir: out };
  await buildInTwoParts(esbuild, {
    options: kitOptions,
    first: {
      entry: first,
      outfile: path.join(out, "spectrum-components", "spectrum-components.js"),
    },
    later: {
      entry: later,
      outfile: path.join(out, "spectrum-components", "later.spectrum-components.js"),
    },
    registry: "PSWebViewKitParts",
    plugins: [themeTrimPlugin({ kitBuild, readers })],
  });
}

async function copyLoader() {
  await mkdir(path.join(out, "pswebview"), { recursive: true });
  await copyFile(
    path.join(root, "node_modules", "requirejs", "require.js"),
    path.join(out, "pswebview", "require.js"),
  );
}

await mkdir(out, { recursive: true });
// The kit's theme is trimmed to what the panel bundle reads, so the panel comes first.
await Promise.all([
  buildPanel().then(buildUiKit),
  copyLoader(),
  writeBootstrapPage(esbuild, { root, out, define: common.define }),
]);
