// Writes the bootstrap page from its template (resources/page/custom-index.html) so that its first
// paint shows the first screen and waits for nothing: the welcome screen's markup in place of its
// marker, instead of after the scripts have run; and the page's style sheets written into it, since
// a style sheet holds the first paint until it arrives, and at start each qrc: request waits for
// the program's busy main thread.
import { readFile, writeFile } from "node:fs/promises";
import path from "node:path";
import { createRequire } from "node:module";

const MARKER = "<!-- first screen -->";
const STYLE_SHEET_LINK = /<link rel="stylesheet" href="([\w.-]+\.css)" \/>/g;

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
  let page = template.replace(MARKER, markup);
  for (const [link, file] of [...page.matchAll(STYLE_SHEET_LINK)]) {
    const sheet = await readFile(path.join(root, "resources", "page", file), "utf8");
    page = page.replace(link, `<style>\n${sheet}</style>`);
  }
  await writeFile(path.join(out, "custom-index.html"), page);
}
