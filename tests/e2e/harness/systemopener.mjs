// A stand-in for the desktop's opener (xdg-open), first on the program's PATH: what the program hands
// to the system to open (links, files) is recorded instead of opened, so nothing leaves the test.
import { chmodSync, existsSync, mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";

export function recordingSystemOpener() {
  const folder = mkdtempSync(path.join(os.tmpdir(), "dampanel-opener-"));
  const record = path.join(folder, "opened.txt");
  const script = path.join(folder, "xdg-open");
  writeFileSync(script, `#!/bin/sh\nprintf '%s\\n' "$@" >> '${record}'\n`);
  chmodSync(script, 0o755);
  return {
    // For startPanel's env.
    env: { PATH: `${folder}${path.delimiter}${process.env.PATH}` },
    // Everything handed over so far, one entry per call.
    opened() {
      return existsSync(record) ? readFileSync(record, "utf8").split("\n").filter(Boolean) : [];
    },
  };
}
