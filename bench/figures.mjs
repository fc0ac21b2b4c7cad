// What every benchmark reports: the median and worst of repeated runs, and the memory of a process
// tree as the sum of its processes' proportional set sizes (summed RSS would count shared pages twice)
// or of the pages they wrote themselves (private dirty pages: neither a library's pages nor what
// other programs on the machine map changes that figure).
import { readFileSync } from "node:fs";

export function summary(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return { median: sorted[Math.floor(sorted.length / 2)], worst: sorted[sorted.length - 1] };
}

// Whole megabytes, or tenths where a figure moves by less than one between builds.
function rollupMegabytes(pids, fields, { decimals = 0 } = {}) {
  let kilobytes = 0;
  for (const pid of pids) {
    try {
      const rollup = readFileSync(`/proc/${pid}/smaps_rollup`, "utf8");
      for (const field of fields) {
        kilobytes += Number(new RegExp(`^${field}:\\s+(\\d+) kB`, "m").exec(rollup)?.[1] ?? 0);
      }
    } catch {
      // ended meanwhile
    }
  }
  return Number((kilobytes / 1024).toFixed(decimals));
}

export function pssMegabytes(pids, precision) {
  return rollupMegabytes(pids, ["Pss"], precision);
}

export function privateDirtyMegabytes(pids) {
  return rollupMegabytes(pids, ["Private_Dirty"]);
}
