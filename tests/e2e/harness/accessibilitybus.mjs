// The Linux desktop's accessibility bus (AT-SPI) for end-to-end tests, as a screen reader finds it:
// a private session bus of the test's own, AT-SPI's bus launcher on it, and the screen reader
// announced as running (the property Orca sets), so that programs on the bus open their trees.
// Its launcher names the bus on the X display's root window, as on a desktop, where Qt looks for it
// first: Qt 5.15 found only through the session bus opens its tree before it is connected to the
// accessibility bus, and never registers. Give `env` to the panel; `tree(pid)` reads a program's
// tree with AT-SPI's own client library.
//
//   const bus = await startAccessibilityBus({ display });
//   const panel = await startPanel({ display, env: bus.env });
//   await bus.tree(panel.pid);                       // [{ role, name, states, actions }, ...]
//   await bus.act(panel.pid, "push button", "Continue", "SetFocus");   // whether it was done
//   await bus.stop();
import { execFile, spawn } from "node:child_process";
import path from "node:path";
import { promisify } from "node:util";
import { startSecretService } from "./secretservice.mjs";
import { waitFor } from "./wait.mjs";

const run = promisify(execFile);
const BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher";
// Debian's own Python, which has the GObject bindings that AT-SPI's client library needs.
const PYTHON = "/usr/bin/python3";
const TREE_READER = path.join(path.dirname(new URL(import.meta.url).pathname), "atspitree.py");

async function readerSays(env, args) {
  const { stdout } = await run(PYTHON, [TREE_READER, ...args.map(String)], {
    env: { ...process.env, ...env },
    maxBuffer: 64 * 1024 * 1024,
    timeout: 30000,
  });
  return JSON.parse(stdout);
}

async function setScreenReaderRunning(env) {
  await run(
    "dbus-send",
    [
      "--session",
      "--print-reply",
      "--dest=org.a11y.Bus",
      "/org/a11y/bus",
      "org.freedesktop.DBus.Properties.Set",
      "string:org.a11y.Status",
      "string:ScreenReaderEnabled",
      "variant:boolean:true",
    ],
    { env: { ...process.env, ...env } },
  );
}

export async function startAccessibilityBus({ display }) {
  // The session bus alone, without a keyring.
  const session = await startSecretService({ home: process.env.HOME, keyring: false });
  const env = session.env;
  const launcher = spawn(BUS_LAUNCHER, ["--launch-immediately"], {
    env: { ...process.env, ...env, DISPLAY: display },
    stdio: "ignore",
  });
  await waitFor(
    async () => {
      try {
        await setScreenReaderRunning(env);
        return true;
      } catch {
        return false;
      }
    },
    { what: "AT-SPI's bus launcher on the test's session bus" },
  );
  return {
    env,
    tree: (pid) => readerSays(env, [pid]),
    act: (pid, role, name, action) => readerSays(env, [pid, role, name, action]),
    async stop() {
      if (launcher.exitCode === null && launcher.signalCode === null) {
        launcher.kill("SIGTERM");
        await new Promise((resolve) => launcher.once("exit", resolve));
      }
      await session.stop();
    },
  };
}
