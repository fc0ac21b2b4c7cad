// The builds a benchmark compares: `--build LABEL=FOLDER` once per build, each folder one that
// `make dist` made (a copy of an earlier one, say); without any, this repository's dist/ alone.
// Runs go through the builds in turn, so that each batch has them all under the same load.
import path from "node:path";
import { distFolder } from "../tests/e2e/harness/paths.mjs";

export function buildsFromArguments(argv = process.argv) {
  const builds = [];
  argv.forEach((argument, index) => {
    if (argument !== "--build") return;
    const [label, folder] = argv[index + 1].split("=");
    builds.push({ label, folder: path.resolve(folder) });
  });
  return builds.length > 0 ? builds : [{ label: "dist", folder: distFolder }];
}

export function runsFromArguments(fallback, argv = process.argv) {
  const index = argv.indexOf("--runs");
  return index > 0 ? Number(argv[index + 1]) : fallback;
}

// The builds in the order of one run: turned by one place per run, so that no build always
// comes first, to a colder cache, or last.
export function orderOfRun(builds, run) {
  return builds.map((_, index) => builds[(index + run) % builds.length]);
}
