// Starts the simulator of the two outside services the panel talks to: the sync agent (three
// loopback ports under /api/v1/) and the asset server, on demo data, with the control interface;
// beside them a thumbnail host, a second local address for pictures that live elsewhere.
import { mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";

import { Faults } from "./control/faults.mjs";
import { RequestLog } from "./control/request-log.mjs";
import { createControl } from "./control/simulator-control.mjs";
import { AgentProcess } from "./http/agent-process.mjs";
import { assetServerRoutes, thumbnailHostRoutes } from "./http/asset-server-routes.mjs";
import { controlRoutes } from "./http/control-routes.mjs";
import { createLenientJsonApp, startService } from "./http/service-server.mjs";
import { DEMO_LOGIN, loadDemoData } from "./model/demo-data.mjs";
import { createWorld } from "./model/world.mjs";

export const DEFAULT_AGENT_PORTS = { agent: 3001, bridge: 3002, watcher: 3003 };

/**
 * Ports given as 0 are chosen free (the thumbnail host's, unless given). `controlPort` null serves no HTTP control interface (the
 * returned `control` object is always there). Workspace roots of the demo go under `dataDir`,
 * a fresh temporary folder when none is given. `onRefusal(line)` hears of each refused request.
 */
export async function startSimulator({
  dataDir,
  damPort = 8080,
  thumbnailPort = 0,
  agentPorts = {},
  controlPort = null,
  host = "127.0.0.1",
  watchIntervalMs,
  onRefusal,
} = {}) {
  const folder = dataDir ?? mkdtempSync(path.join(tmpdir(), "tesmar-simulator-"));
  const world = createWorld({ watchIntervalMs });
  loadDemoData(world, { dataDir: folder });
  const requestLog = new RequestLog({ onRefusal });
  const faults = new Faults();

  const dam = await startService({
    service: "dam",
    host,
    port: damPort,
    requestLog,
    faults,
    registerRoutes: assetServerRoutes(world),
  });
  world.damAddress = `http://${host}:${dam.port}`;
  const thumbnails = await startService({
    service: "thumbnails",
    host,
    port: thumbnailPort,
    requestLog,
    faults,
    registerRoutes: thumbnailHostRoutes(world),
  });
  world.thumbnailAddress = `http://${host}:${thumbnails.port}`;
  const agent = new AgentProcess({
    world,
    host,
    ports: { ...DEFAULT_AGENT_PORTS, ...agentPorts },
    requestLog,
    faults,
  });
  await agent.start();
  const control = createControl({ world, agent, requestLog, faults });

  let controlApp = null;
  if (controlPort !== null) {
    controlApp = createLenientJsonApp();
    controlRoutes(control)(controlApp);
    await controlApp.listen({ host, port: controlPort });
  }

  return {
    dataDir: folder,
    damUrl: world.damAddress,
    thumbnailUrl: world.thumbnailAddress,
    agentUrls: agent.urls,
    controlUrl: controlApp ? `http://${host}:${controlApp.server.address().port}` : null,
    demoLogin: { url: world.damAddress, ...DEMO_LOGIN },
    control,
    world,
    async close() {
      await agent.stop();
      await dam.app.close();
      await thumbnails.app.close();
      await controlApp?.close();
    },
  };
}
