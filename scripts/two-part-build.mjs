// Builds one page script in two parts from two entry modules: a first part, run before the first
// screen is painted, and a later part, run after it. Which module goes where follows from the
// entries alone: the later part holds what only its entry reaches, and every module that both
// entries reach runs once, in the first part, which hands it to the later part through a table on
// a global of the page (`registry`). Both parts are plain scripts, like a one-part build.
//
// With `standIn`, the first part does not even contain the modules the later entry names: an
// import of one of them gets a stand-in module instead, whose exports are made by the stand-in
// module's `laterExport` (name). When the later part runs, it hands its entry's exports to the
// stand-in module's `arrive`.
import path from "node:path";

const STAND_IN = "later-part-stand-in";
const SHARED = "first-part-module";
const ENTRY = "part-entry";
const RESOLVING = Symbol("resolving");

// The absolute path that `args` resolves to, or undefined for an external module.
async function resolvedPath(build, args) {
  const result = await build.resolve(args.path, {
    importer: args.importer,
    kind: args.kind,
    resolveDir: args.resolveDir,
    pluginData: RESOLVING,
  });
  if (result.errors.length > 0 || result.external) return undefined;
  return result.path;
}

// Replaces the modules imported by other modules (not by a part's own entry) whose path
// `replace` answers for.
function replacePlugin(name, replace) {
  return {
    name,
    setup(build) {
      build.onResolve({ filter: /.*/ }, async (args) => {
        if (args.pluginData === RESOLVING || args.namespace === ENTRY) return undefined;
        if (args.kind === "entry-point") return undefined;
        const file = await resolvedPath(build, args);
        return file === undefined ? undefined : replace(file);
      });
    },
  };
}

// Serves the entry module `part-entry` with the given text.
function entryPlugin(contents, resolveDir) {
  return {
    name: "part-entry",
    setup(build) {
      build.onResolve({ filter: /^part-entry$/ }, () => ({ path: "entry", namespace: ENTRY }));
      build.onLoad({ filter: /.*/, namespace: ENTRY }, () => ({ contents, resolveDir }));
    },
  };
}

const pathKey = (folder, file) => path.relative(folder, file).split(path.sep).join("/");

// What the later part's own code takes of each shared module: only named exports, taken at once
// (`names`), or more (`whole`: its namespace, a require, a dynamic import or an import for its
// effects). Learnt from the later part built with the shared modules left outside it, whose output
// then names each of them where it is used.
async function usesOfShared(esbuild, { probe, later, plugins, sharedFiles }) {
  const { outputFiles } = await esbuild.build({
    ...probe,
    metafile: false,
    entryPoints: [later.entry],
    outfile: "later-uses.js",
    plugins: [
      replacePlugin("shared-outside", (file) =>
        sharedFiles.has(file) ? { path: file, external: true } : undefined,
      ),
      ...plugins,
    ],
  });
  const text = outputFiles.map((file) => file.text).join("\n");
  const uses = new Map();
  const useOf = (file) => {
    if (!uses.has(file)) uses.set(file, { whole: false, names: new Set() });
    return uses.get(file);
  };
  for (const [, clause, file] of text.matchAll(
    /^(?:import|export)\s*([^"';]*?)\s*(?:from\s*)?"([^"]+)";/gm,
  )) {
    if (!sharedFiles.has(file)) continue;
    const use = useOf(file);
    const named = /\{([^}]*)\}/.exec(clause)?.[1] ?? "";
    if (clause === "" || clause.includes("*")) use.whole = true;
    if (/^[\w$]+\s*(,|$)/.test(clause)) use.names.add("default");
    for (const [, name] of named.matchAll(/([\w$]+)(?:\s+as\s+[\w$]+)?/g)) use.names.add(name);
  }
  for (const [, file] of text.matchAll(/(?:__require|\bimport)\("([^"]+)"\)/g)) {
    if (sharedFiles.has(file)) useOf(file).whole = true;
  }
  return uses;
}

// The stand-in modules for the later entry's own modules: each exports every name of the entry.
function standInPlugins({ standIn, replaced, exportNames, folder }) {
  return [
    replacePlugin("stand-ins", (file) =>
      replaced.has(file) ? { path: file, namespace: STAND_IN } : undefined,
    ),
    {
      name: "stand-in-modules",
      setup(build) {
        build.onLoad({ filter: /.*/, namespace: STAND_IN }, () => ({
          contents: [
            `import { laterExport } from ${JSON.stringify(standIn)};`,
            ...exportNames.map(
              (name) => `export const ${name} = laterExport(${JSON.stringify(name)});`,
            ),
          ].join("\n"),
          resolveDir: folder,
        }));
      },
    },
  ];
}

// The first part's entry: the real entry's modules in their order, then the table of the shared
// modules that the later part's code uses. A module written in CommonJS is handed over as its
// exports, any other as a record of its exports. A module of which the later part takes only named
// exports at once is taken here at once, and only those exports (the rest of it stays free to be
// left out of the bundle); any other is taken on the later part's first use of it (a module
// imported on demand stays so).
function firstEntryText({ first, standIn, global, uses, formats, folder }) {
  const statements = [`import ${JSON.stringify(first.entry)};`];
  const entries = [];
  if (standIn) statements.push(`import { arrive } from ${JSON.stringify(standIn)};`);
  [...uses].forEach(([file, use], index) => {
    const key = JSON.stringify(pathKey(folder, file));
    const from = JSON.stringify(file);
    if (use.whole || formats.get(file) === "cjs") {
      entries.push(`get ${key}() { return require(${from}); }`);
      return;
    }
    const names = [...use.names];
    const local = (name) => `m${index}_${name}`;
    statements.push(
      `import { ${names.map((name) => `${name} as ${local(name)}`).join(", ")} } from ${from};`,
    );
    entries.push(`${key}: { ${names.map((name) => `${name}: ${local(name)}`).join(", ")} }`);
  });
  const registry = [...(standIn ? ["arrive"] : []), `modules: { ${entries.join(",\n")} }`];
  return `${statements.join("\n")}\n${global} = { ${registry.join(",\n")} };\n`;
}

// The later part's stand-in for a shared module: the first part's record of it. One written in
// CommonJS is its exports, as it would be; any other re-exports the names the later part takes
// (their values as they are when the later part first uses the module).
function sharedModuleText({ global, key, format, names }) {
  const record = `${global}.modules[${JSON.stringify(key)}]`;
  if (format === "cjs") return { contents: `module.exports = ${record};`, loader: "js" };
  const exported = names.map((name, index) => `const e${index} = m[${JSON.stringify(name)}];`);
  const list = names.map((name, index) => `e${index} as ${name}`);
  return {
    contents: `const m = ${record};\n${exported.join("\n")}\nexport { ${list.join(", ")} };\n`,
    loader: "js",
  };
}

// Every export name of an ES module, its re-exports included.
async function exportNamesOf(esbuild, options, file) {
  const { metafile } = await esbuild.build({
    ...options,
    entryPoints: [file],
    outfile: "exports.js",
    write: false,
    metafile: true,
    format: "esm",
    plugins: [],
  });
  return Object.values(metafile.outputs).flatMap((output) => output.exports);
}

export async function buildInTwoParts(
  esbuild,
  { options, first, later, registry, standIn, plugins = [] },
) {
  const folder = options.absWorkingDir ?? process.cwd();
  const probe = { ...options, write: false, metafile: true, minify: false, format: "esm" };
  const global = `globalThis[${JSON.stringify(registry)}]`;
  const inputFiles = (metafile) =>
    Object.keys(metafile.inputs)
      .filter((file) => !file.includes(":"))
      .map((file) => path.resolve(folder, file));

  // What the later entry reaches, the modules it names itself, and what it exports.
  const laterProbe = await esbuild.build({
    ...probe,
    entryPoints: [later.entry],
    outfile: "later.js",
    plugins,
  });
  const laterEntryInput = laterProbe.metafile.inputs[pathKey(folder, later.entry)];
  const laterOwn = new Set(laterEntryInput.imports.map((i) => path.resolve(folder, i.path)));
  const exportNames = Object.values(laterProbe.metafile.outputs).flatMap((o) => o.exports);
  const standIns = standIn
    ? standInPlugins({ standIn, replaced: laterOwn, exportNames, folder })
    : [];

  // What the first entry reaches (with the stand-ins): the modules both reach are shared.
  const firstProbe = await esbuild.build({
    ...probe,
    entryPoints: [first.entry],
    outfile: "first.js",
    plugins: [...standIns, ...plugins],
  });
  const firstFiles = new Set(inputFiles(firstProbe.metafile));
  const formats = new Map(
    Object.entries(laterProbe.metafile.inputs).map(([file, input]) => [
      path.resolve(folder, file),
      input.format,
    ]),
  );
  const sharedFiles = new Set(
    inputFiles(laterProbe.metafile).filter((file) => firstFiles.has(file) && !laterOwn.has(file)),
  );
  const uses = await usesOfShared(esbuild, { probe, later, plugins, sharedFiles });
  for (const [file, use] of uses) {
    if (use.whole && formats.get(file) !== "cjs") {
      use.names = new Set(await exportNamesOf(esbuild, probe, file));
    }
  }

  await esbuild.build({
    ...options,
    entryPoints: ["part-entry"],
    outfile: first.outfile,
    plugins: [
      entryPlugin(firstEntryText({ first, standIn, global, uses, formats, folder }), folder),
      ...standIns,
      ...plugins,
    ],
  });

  // The later part: its own modules, and the shared ones taken from the first part's table. A
  // shared module's stand-in is not named by its path, whose extension (.mjs) would decide its form.
  const laterEntry = standIn
    ? `import * as later from ${JSON.stringify(later.entry)};\n${global}.arrive(later);\n`
    : `import ${JSON.stringify(later.entry)};\n`;
  await esbuild.build({
    ...options,
    entryPoints: ["part-entry"],
    outfile: later.outfile,
    plugins: [
      entryPlugin(laterEntry, folder),
      replacePlugin("first-part-modules", (file) =>
        sharedFiles.has(file)
          ? { path: `${pathKey(folder, file)} (first part)`, namespace: SHARED, pluginData: file }
          : undefined,
      ),
      {
        name: "first-part-module-table",
        setup(build) {
          build.onLoad({ filter: /.*/, namespace: SHARED }, ({ pluginData: file }) =>
            sharedModuleText({
              global,
              key: pathKey(folder, file),
              format: formats.get(file),
              names: [...(uses.get(file)?.names ?? [])],
            }),
          );
        },
      },
      ...plugins,
    ],
  });
}
