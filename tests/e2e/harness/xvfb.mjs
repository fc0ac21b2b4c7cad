// A private X server for one test file, so the real window can be looked at, closed and grabbed.
// Its screen is 96 dpi, as an ordinary monitor's; `dpi` sets the desktop's scale the way desktops
// do, through the X resource Xft.dpi, which Qt and Blender read when they connect.
import { execFileSync, spawn } from "node:child_process";
import { once } from "node:events";

export async function startXvfb({ dpi } = {}) {
  // Without a desktop's Xft.dpi, Qt 5 scales by the screen's physical resolution: keep it at 96.
  // No reset when the last client leaves: the reset forgets the resources, and a client that
  // connects while it runs (an xdotool call as a panel ends) can wait forever for its answer.
  const server = spawn(
    "Xvfb",
    "-displayfd 3 -screen 0 1280x800x24 -dpi 96 -noreset -nolisten tcp".split(" "),
    { stdio: ["ignore", "ignore", "ignore", "pipe"] },
  );
  let text = "";
  for await (const chunk of server.stdio[3]) {
    text += chunk;
    if (text.includes("\n")) break;
  }
  const display = `:${text.trim()}`;
  if (dpi) {
    execFileSync("xrdb", ["-merge"], {
      input: `Xft.dpi: ${dpi}\n`,
      env: { ...process.env, DISPLAY: display },
    });
  }
  return {
    display,
    async stop() {
      if (server.exitCode !== null) return;
      server.kill("SIGTERM");
      await once(server, "exit");
    },
  };
}
