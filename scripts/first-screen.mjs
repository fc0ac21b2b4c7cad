// Writes the bootstrap page with the first screen drawn ahead: the page's template
// (resources/page/custom-index.html) with the welcome screen's markup in place of its marker, so
// that the screen shows with the page's first paint instead of after the scripts have run.
import { readFile, writeFile } from "node:fs/promises";
import path from "node:path";
import { createRequire } from "node:module";

const MARKER = "<!-- first screen -->";

// The markup comes from the panel's own view, rendered by a build of it for this machine's Node.
async function renderFirstScreen(esbuild, { root, workFolder, define }) {
  const renderer = path.join(workFolder, "first-screen-renderer.cjs");
  await esbuild.build({
    absWorkingDir: root,
    entryPoints: [path.join(root, "panel", "firstScreen", "firstScreenMarkup.jsx")],
    outfile: renderer,
    bundle: true,
    platform: "node",
    // CommonJS, so that the libraries' server builds can require Node's own modules.
    format: "cjs",
    mainFields: ["module", "main"],
    jsx: "automatic",
    loader: { ".svg": "text" },
    logLevel: "warning",
    define,
  });
  const { firstScreenMarkup } = createRequire(import.meta.url)(renderer);
  return firstScreenMarkup();
}

export async function writeBootstrapPage(esbuild, { root, out, define }) {
  const template = await readFile(
    path.join(root, "resources", "page", "custom-index.html"),
    "utf8",
  );
  if (!template.includes(MARKER)) throw new Error(`the bootstrap page has no "${MARKER}"`);
  const workFolder = path.join(root, "build", "page-tools");
  const markup = await renderFirstScreen(esbuild, { root, workFolder, define });
  await writeFile(path.join(out, "custom-index.html"), template.replace(MARKER, markup));
}
