// Process-tree queries over /proc, to end the program with every helper process it started and to
// check that none is left. Never signals a process group: the group is the test runner's.
import { readdirSync, readFileSync } from "node:fs";

function parentOf(pid) {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
    // The command name may hold blanks and parentheses; the fields after the last ")" are fixed.
    const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
    if (fields[0] === "Z") return null;
    return Number(fields[1]);
  } catch {
    return null;
  }
}

export function isAlive(pid) {
  return parentOf(pid) !== null;
}

export function descendantsOf(pid) {
  const children = new Map();
  for (const name of readdirSync("/proc")) {
    if (!/^\d+$/.test(name)) continue;
    const parent = parentOf(Number(name));
    if (parent === null) continue;
    if (!children.has(parent)) children.set(parent, []);
    children.get(parent).push(Number(name));
  }
  const found = [];
  const pending = [pid];
  while (pending.length > 0) {
    for (const child of children.get(pending.shift()) ?? []) {
      found.push(child);
      pending.push(child);
    }
  }
  return found;
}

export function killTree(pid) {
  for (const member of [pid, ...descendantsOf(pid)]) {
    try {
      process.kill(member, "SIGKILL");
    } catch {
      // already gone
    }
  }
}
