// The sync agent as one stoppable program: its three services (agent, version-control bridge,
// watcher) start and stop together, and a stopped agent refuses connections on all three ports.
import { agentRoutes } from "./agent-routes.mjs";
import { bridgeRoutes } from "./bridge-routes.mjs";
import { startService } from "./service-server.mjs";
import { watcherRoutes } from "./watcher-routes.mjs";

export class AgentProcess {
  /** `ports` has `agent`, `bridge` and `watcher`; 0 takes a free port, kept across restarts. */
  constructor({ world, host, ports, requestLog, faults }) {
    this.world = world;
    this.host = host;
    this.ports = { ...ports };
    this.requestLog = requestLog;
    this.faults = faults;
    this.services = [];
  }

  get running() {
    return this.services.length > 0;
  }

  get urls() {
    const base = (port) => `http://${this.host}:${port}/api/v1`;
    return {
      agent: base(this.ports.agent),
      bridge: base(this.ports.bridge),
      watcher: base(this.ports.watcher),
    };
  }

  async start() {
    if (this.running) return;
    const routes = { agent: agentRoutes, bridge: bridgeRoutes, watcher: watcherRoutes };
    for (const [service, registerRoutesOf] of Object.entries(routes)) {
      const { app, port } = await startService({
        service,
        host: this.host,
        port: this.ports[service],
        requestLog: this.requestLog,
        faults: this.faults,
        registerRoutes: registerRoutesOf(this.world),
      });
      this.ports[service] = port;
      this.services.push(app);
    }
  }

  async stop() {
    const services = this.services;
    this.services = [];
    this.world.watcher.stop();
    await Promise.all(services.map((app) => app.close()));
  }
}
