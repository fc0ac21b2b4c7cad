// The demo on real Blender: the services simulator with its demo data, and Blender with the Tesmar
// DAM add-on enabled, which starts the panel from dist/ beside it. Blender runs with its factory
// settings and a scratch user folder, so the demo leaves the machine's own Blender set-up alone.
//   node scripts/demo-blender.mjs        (make demo builds dist/ first)
import { spawn, spawnSync } from "node:child_process";
import { mkdirSync, mkdtempSync, symlinkSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { startSimulator } from "../simulator/simulator.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");

if (!process.env.DISPLAY && !process.env.WAYLAND_DISPLAY) {
  console.error("No display: set DISPLAY (for example run under `xvfb-run -a make demo`).");
  process.exit(1);
}
if (spawnSync("blender", ["--version"], { stdio: "ignore" }).error) {
  console.error(
    "Blender is not installed: `make demo-terminal` runs the demo with a terminal host.",
  );
  process.exit(1);
}

const simulator = await startSimulator({ damPort: 8080, controlPort: 8079 });
const { demoLogin } = simulator;

// The add-on installed in a scratch user folder; its panel folder defaults to this repository's dist/.
const home = mkdtempSync(path.join(os.tmpdir(), "tesmar-demo-blender-"));
mkdirSync(path.join(home, "scripts", "addons"), { recursive: true });
mkdirSync(path.join(home, "config"));
symlinkSync(
  path.join(root, "blender", "tesmar_dam"),
  path.join(home, "scripts", "addons", "tesmar_dam"),
);

// What an artist does once: enable the add-on; then Window > Tesmar DAM.
const startup = `
import addon_utils, bpy
bpy.context.preferences.view.show_splash = False
addon_utils.enable("tesmar_dam", default_set=True)
bpy.app.timers.register(lambda: bpy.ops.tesmar_dam.show_panel() and None, first_interval=0.5)
`;

const environment = {
  ...process.env,
  BLENDER_USER_SCRIPTS: path.join(home, "scripts"),
  BLENDER_USER_CONFIG: path.join(home, "config"),
};
if (process.getuid?.() === 0) environment.QTWEBENGINE_DISABLE_SANDBOX = "1"; // the engine refuses root otherwise

console.log(`Tesmar DAM demo on Blender
  Log in with DAM URL ${demoLogin.url}, user ${demoLogin.user}, password ${demoLogin.password}
  simulator control ${simulator.controlUrl}/control/   data ${simulator.dataDir}
  panel log dist/logs/run.log (standard error: dist/logs/stderr.txt)
Blender opens the panel at start; Window > Tesmar DAM brings it back. Quit Blender to end the demo.`);

const blender = spawn("blender", ["--factory-startup", "--python-expr", startup], {
  stdio: "inherit",
  env: environment,
});
process.on("SIGINT", () => blender.kill("SIGTERM"));
blender.on("exit", async (code, signal) => {
  console.log(`Blender ended (${signal ?? code}); the panel ends with it.`);
  await simulator.close();
  process.exit(0);
});
