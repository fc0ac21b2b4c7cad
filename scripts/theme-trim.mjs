// Trims the UI kit's theme to the custom properties something reads. The theme declares a few
// thousand design tokens on its root for every component of the design language; the page parses
// each declaration at start and carries all of them on every element's style. Only a small part is
// read by the elements and styles the page has. A token counts as read when its name appears in the
// kit's own code outside the theme's style sheets, in the panel bundle or in the page's style
// sheets, in the theme's own rules, or in a token kept for one of those reasons (tokens are defined
// through one another).
import { readFile } from "node:fs/promises";
import path from "node:path";

// The theme's style modules: JavaScript modules whose text is one CSS template literal.
export const THEME_STYLE_MODULE =
  /@spectrum-web-components[\\/]theme[\\/]src[\\/][^\\/]+\.css\.js$/;

const CUSTOM_PROPERTY = /--[A-Za-z0-9_-]+/g;

// Every custom property name that appears in `text`.
export function namesIn(text) {
  return new Set(text.match(CUSTOM_PROPERTY) ?? []);
}

// The custom property declarations of a style sheet's text, in order: name, value, and where the
// declaration (its trailing semicolon included) starts and ends.
export function customPropertyDeclarations(css) {
  const declarations = [];
  const declarationStart = /[{;]\s*(--[A-Za-z0-9_-]+)\s*:/g;
  let match;
  while ((match = declarationStart.exec(css))) {
    const start = match.index + 1;
    let end = declarationStart.lastIndex;
    let depth = 0;
    let quote = null;
    for (; end < css.length; end += 1) {
      const character = css[end];
      if (quote) {
        if (character === "\\") end += 1;
        else if (character === quote) quote = null;
      } else if (character === '"' || character === "'") quote = character;
      else if (character === "(") depth += 1;
      else if (character === ")") depth -= 1;
      else if (depth === 0 && (character === ";" || character === "}")) break;
    }
    const value = css.slice(declarationStart.lastIndex, end);
    if (css[end] === ";") end += 1;
    declarations.push({ name: match[1], value, start, end });
    // The next declaration may begin with the semicolon that ended this one.
    declarationStart.lastIndex = css[end - 1] === ";" ? end - 1 : end;
  }
  return declarations;
}

// The tokens to keep: those `read` names, those the theme's own rules name, and those that kept
// tokens' values name, to the end.
export function tokensToKeep(themeSheets, read) {
  const valuesByName = new Map();
  for (const css of themeSheets) {
    for (const { name, value } of customPropertyDeclarations(css)) {
      if (!valuesByName.has(name)) valuesByName.set(name, []);
      valuesByName.get(name).push(value);
    }
  }
  // The theme's own rules (its typography on the root, for one) read tokens too.
  const readByTheme = themeSheets.flatMap((css) => [
    ...namesIn(withoutUnreadTokens(css, new Set())),
  ]);
  const kept = new Set();
  const pending = [...read, ...readByTheme].filter((name) => valuesByName.has(name));
  while (pending.length > 0) {
    const name = pending.pop();
    if (kept.has(name)) continue;
    kept.add(name);
    for (const value of valuesByName.get(name)) {
      for (const named of namesIn(value)) {
        if (valuesByName.has(named) && !kept.has(named)) pending.push(named);
      }
    }
  }
  return kept;
}

// `css` without the declarations of tokens that are not kept.
export function withoutUnreadTokens(css, kept) {
  let result = "";
  let from = 0;
  for (const { name, start, end } of customPropertyDeclarations(css)) {
    if (kept.has(name)) continue;
    result += css.slice(from, start);
    from = end;
  }
  return result + css.slice(from);
}

// An esbuild plugin that trims the theme's style modules, given the files whose text may read a
// token (`readers`, besides the kit's own modules, which the plugin finds itself) and the kit's
// entry. It bundles the kit once beforehand to learn which modules the kit is made of.
export function themeTrimPlugin({ kitBuild, readers }) {
  return {
    name: "theme-trim",
    async setup(build) {
      const esbuild = build.esbuild;
      const { metafile } = await esbuild.build({ ...kitBuild, write: false, metafile: true });
      const folder = kitBuild.absWorkingDir ?? process.cwd();
      const modules = Object.keys(metafile.inputs).map((file) => path.resolve(folder, file));
      const themeModules = modules.filter((file) => THEME_STYLE_MODULE.test(file));
      const readerTexts = await Promise.all(
        [...modules.filter((file) => !THEME_STYLE_MODULE.test(file)), ...readers].map((file) =>
          readFile(file, "utf8"),
        ),
      );
      const read = new Set(readerTexts.flatMap((text) => [...namesIn(text)]));
      const themeTexts = await Promise.all(themeModules.map((file) => readFile(file, "utf8")));
      const kept = tokensToKeep(themeTexts, read);
      build.onLoad({ filter: THEME_STYLE_MODULE }, async (module) => ({
        contents: withoutUnreadTokens(await readFile(module.path, "utf8"), kept),
        loader: "js",
      }));
    },
  };
}
