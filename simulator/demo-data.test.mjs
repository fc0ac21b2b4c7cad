// What the demo user meets first: recent assets and project lists that open into something, with
// one project the user cannot open listed below them.
import { describe, expect, it } from "vitest";

import {
  RECENT_ASSETS_BODY,
  agentHeaders,
  call,
  damHeaders,
  setUpSimulator,
} from "./test-support.mjs";

let simulator;
let alice;

setUpSimulator({}, (started) => ({ simulator, session: alice } = started));

/** The collection record the agent gives for a depot path's project, or the failed answer. */
async function collectionOf(depotPath) {
  const [, , depotName, collection] = depotPath.split("/");
  const project = depotName.slice(0, -"_stream".length);
  const answer = await call(`${simulator.agentUrls.agent}/dam/project/${project}/repositories`, {
    headers: agentHeaders(alice),
  });
  if (answer.json.status !== "success") return answer.json.status;
  return answer.json.data.repositories.find((r) => r.name === collection);
}

describe("the demo's first impression", () => {
  it("lists recent assets whose first three open (the first straight into a workspace) and a fourth that does not", async () => {
    const answer = await call(`${simulator.damUrl}/api/search`, {
      method: "POST",
      headers: damHeaders(alice),
      body: RECENT_ASSETS_BODY,
    });
    const hits = answer.json.results.files.results.map((h) => h.depot_path);
    expect(hits).toEqual([
      "//aurora_stream/vehicles/main/hero_car.blend",
      "//harbor_stream/characters/main/captain.blend",
      "//aurora_stream/vehicles/main/textures/decals.psd",
      "//nimbus_stream/catalogue/main/teddy.blend",
    ]);
    const collections = await Promise.all(hits.map(collectionOf));
    expect(collections[0].workspaces).toEqual([
      expect.objectContaining({ client: "alice-aurora-vehicles-ws" }),
    ]);
    expect(collections[1]).toMatchObject({ name: "characters", workspaces: [] });
    expect(collections[2]).toMatchObject({ name: "vehicles" });
    expect(collections[3]).toBe("fail");
  });

  it("opens every project of My Projects, and lists the project alice cannot open last among all", async () => {
    const mine = await call(`${simulator.agentUrls.agent}/dam/projects`, {
      headers: agentHeaders(alice),
    });
    for (const { project_id: project } of mine.json.data) {
      const collections = await call(
        `${simulator.agentUrls.agent}/dam/project/${project}/repositories`,
        { headers: agentHeaders(alice) },
      );
      expect(collections.json.data.repositories.length).toBeGreaterThan(0);
    }
    const all = await call(
      `${simulator.damUrl}/api/projects?limit=0&offset=0&order=asc&sort=name`,
      { headers: damHeaders(alice) },
    );
    const mineIds = mine.json.data.map((p) => p.project_id);
    const allIds = all.json.results.map((p) => p.id);
    expect(allIds.slice(0, mineIds.length)).toEqual(mineIds);
    expect(allIds.slice(mineIds.length)).toEqual(["nimbus"]);
  });
});
