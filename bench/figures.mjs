// What every benchmark reports: the median and worst of repeated runs, and the memory of a process
// tree as the sum of its processes' proportional set sizes (summed RSS would count shared pages twice)
// or of the pages they wrote themselves (private dirty pages: neither a library's pages nor what
// other programs on the machine map changes that figure).
import { readFileSync } from "node:fs";

export function summary(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return { median: sorted[Math.floor(sorted.length / 2)], worst: sorted[sorted.length - 1] };
}

function rollupMegabytes(pids, fields) {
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
  return Math.round(kilobytes / 1024);
}

export function pssMegabytes(pids) {
  return rollupMegabytes(pids, ["Pss"]);
}

export function privateDirtyMegabytes(pids) {
  return rollupMegabytes(pids, ["Private_Dirty"]);
}
