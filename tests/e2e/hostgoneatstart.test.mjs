// A host that dies while the panel is still starting (the web engine, the page) closes the panel's
// standard input with it. The panel must not wait for its page to load before it notices: it ends
// at once, with every helper it has started so far.
import { afterEach, expect, it } from "vitest";
import { startPanel } from "./harness/panelprocess.mjs";
import { isAlive } from "./harness/processtree.mjs";
import { waitFor } from "./harness/wait.mjs";

let panel;
afterEach(async () => {
  await panel?.stop();
});

it("ends before its page has loaded when the host closes its input during the start", async () => {
  panel = await startPanel({ firstHostLine: null, remoteDebugging: false });
  panel.closeStdin();
  // Helpers started meanwhile are orphaned when the program ends: note them while it runs.
  const tree = new Set([panel.pid]);
  await waitFor(
    () => {
      for (const pid of panel.descendants()) tree.add(pid);
      return !panel.isRunning();
    },
    { interval: 5, what: "the program to end" },
  );
  await waitFor(() => [...tree].every((pid) => !isAlive(pid)), {
    what: "every helper to end",
  });
  const messages = panel.logMessages();
  expect(messages).toContain("Host input ended");
  expect(messages).not.toContain("URL load successful");
});
