// The desktop's secret store for end-to-end tests: a private D-Bus session bus of the test's own
// (which starts no service by itself), with GNOME Keyring's Secret Service on it, unlocked with a
// test password as after a desktop login, or with none at all. Give `env` to the panel.
//
//   const secrets = await startSecretService({ home });       // { keyring: false }: no service
//   const panel = await startPanel({ env: { HOME: home, ...secrets.env } });
//   await secrets.keptEntries();                               // what the panel keeps there
//   await secrets.stop();
import { execFile, spawn } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { promisify } from "node:util";
import { waitFor } from "./wait.mjs";

const run = promisify(execFile);

// The entry of the kept session (host/main.cpp), as QtKeychain names it in the Secret Service.
export const KEPT_SESSION_ATTRIBUTES = ["server", "Tesmar DAM panel", "user", "kept session"];
export const KEYRING_PASSWORD = "keyring-test-password";

const BUS_CONFIG = `<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <!-- As a desktop's session bus allows: GNOME Keyring does not answer without eavesdropping. -->
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
`;

function firstLineOf(child) {
  return new Promise((resolve, reject) => {
    let text = "";
    child.stdout.on("data", (chunk) => {
      text += chunk.toString("utf8");
      if (text.includes("\n")) resolve(text.split("\n")[0].trim());
    });
    child.once("error", reject);
    child.once("exit", (code) =>
      reject(new Error(`dbus-daemon ended (${code}) before its address`)),
    );
  });
}

export async function startSecretService({ home, keyring = true }) {
  const scratch = mkdtempSync(path.join(os.tmpdir(), "dampanel-bus-"));
  const config = path.join(scratch, "bus.conf");
  writeFileSync(config, BUS_CONFIG);
  const bus = spawn("dbus-daemon", ["--nofork", "--print-address=1", `--config-file=${config}`], {
    stdio: ["ignore", "pipe", "ignore"],
  });
  const address = await firstLineOf(bus);
  const env = { DBUS_SESSION_BUS_ADDRESS: address };
  // The keyring keeps its files under the test's home, like a user's.
  const keyringEnv = {
    ...process.env,
    ...env,
    HOME: home,
    XDG_DATA_HOME: "",
    XDG_RUNTIME_DIR: scratch,
  };
  let daemon = null;
  if (keyring) {
    daemon = spawn("gnome-keyring-daemon", ["--foreground", "--unlock", "--components=secrets"], {
      env: keyringEnv,
      stdio: ["pipe", "ignore", "ignore"],
    });
    daemon.stdin.end(KEYRING_PASSWORD);
    await waitFor(async () => (await ownerOf("org.freedesktop.secrets", keyringEnv)) === true, {
      what: "the Secret Service on the test's bus",
    });
  }

  return {
    env,
    // Every secret of the kept session's entry, as texts.
    async keptEntries() {
      try {
        const { stdout } = await run(
          "secret-tool",
          ["search", "--all", "--unlock", ...KEPT_SESSION_ATTRIBUTES],
          {
            env: keyringEnv,
          },
        );
        return stdout
          .split("\n")
          .filter((line) => line.startsWith("secret = "))
          .map((line) => line.slice("secret = ".length));
      } catch (error) {
        return []; // secret-tool fails when nothing matches
      }
    },
    async stop() {
      for (const child of [daemon, bus]) {
        if (child && child.exitCode === null && child.signalCode === null) {
          child.kill("SIGTERM");
          await new Promise((resolve) => child.once("exit", resolve));
        }
      }
      rmSync(scratch, { recursive: true, force: true });
    },
  };
}

async function ownerOf(name, env) {
  try {
    const { stdout } = await run(
      "dbus-send",
      [
        "--session",
        "--print-reply",
        "--dest=org.freedesktop.DBus",
        "/org/freedesktop/DBus",
        "org.freedesktop.DBus.NameHasOwner",
        `string:${name}`,
      ],
      { env },
    );
    return stdout.includes("boolean true");
  } catch {
    return false;
  }
}
