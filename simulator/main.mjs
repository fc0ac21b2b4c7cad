// Runs the simulator in the foreground with demo data: `node simulator/main.mjs [options]`.
import { parseArgs } from "node:util";

import { DEFAULT_AGENT_PORTS, startSimulator } from "./simulator.mjs";

const USAGE = `Usage: node simulator/main.mjs [options]
  --dam-port <port>       asset server port (default 8080)
  --thumbnail-port <port> thumbnail host port (default: a free one)
  --agent-port <port>     sync agent port (default ${DEFAULT_AGENT_PORTS.agent})
  --bridge-port <port>    version-control bridge port (default ${DEFAULT_AGENT_PORTS.bridge})
  --watcher-port <port>   watcher port (default ${DEFAULT_AGENT_PORTS.watcher})
  --control-port <port>   control interface port (default 8079)
  --data-dir <folder>     folder for the demo workspaces (default: a fresh temporary folder)
  --help`;

const { values } = parseArgs({
  options: {
    "dam-port": { type: "string", default: "8080" },
    "thumbnail-port": { type: "string", default: "0" },
    "agent-port": { type: "string", default: String(DEFAULT_AGENT_PORTS.agent) },
    "bridge-port": { type: "string", default: String(DEFAULT_AGENT_PORTS.bridge) },
    "watcher-port": { type: "string", default: String(DEFAULT_AGENT_PORTS.watcher) },
    "control-port": { type: "string", default: "8079" },
    "data-dir": { type: "string" },
    help: { type: "boolean", default: false },
  },
});

if (values.help) {
  console.log(USAGE);
  process.exit(0);
}

const port = (name) => {
  const number = Number(values[name]);
  if (!Number.isInteger(number) || number < 0 || number > 65535) {
    console.error(`--${name} must be a port number\n${USAGE}`);
    process.exit(2);
  }
  return number;
};

const simulator = await startSimulator({
  dataDir: values["data-dir"],
  damPort: port("dam-port"),
  thumbnailPort: port("thumbnail-port"),
  agentPorts: {
    agent: port("agent-port"),
    bridge: port("bridge-port"),
    watcher: port("watcher-port"),
  },
  controlPort: port("control-port"),
  onRefusal: (line) => console.log(`refused ${line}`),
});

const { demoLogin, agentUrls } = simulator;
console.log(`Tesmar services simulator
  asset server (DAM URL)   ${simulator.damUrl}
  thumbnail host           ${simulator.thumbnailUrl}
  sync agent               ${agentUrls.agent}
  version-control bridge   ${agentUrls.bridge}
  watcher                  ${agentUrls.watcher}
  control interface        ${simulator.controlUrl}/control/
  data folder              ${simulator.dataDir}
Demo login: address ${demoLogin.url}, user ${demoLogin.user}, password ${demoLogin.password}
Each refused request is printed with its reason. Press Ctrl+C to stop.`);

const shutDown = async () => {
  await simulator.close();
  process.exit(0);
};
process.on("SIGINT", shutDown);
process.on("SIGTERM", shutDown);
