// Bulk data for testing the panel at size: one folder with thousands of files, and thousands of
// projects whose members are all known users.
import { streamPathOf } from "./catalog.mjs";

const KINDS = ["psd", "png", "jpg", "blend", "svg", "tiff"];

export function addLargeCollection(
  world,
  {
    projectId = "aurora",
    collectionName = "big-library",
    folder = "generated",
    count = 10000,
    user = "bob",
  } = {},
) {
  if (!world.catalog.projects.has(projectId)) throw new Error(`Unknown project '${projectId}'`);
  if (!world.catalog.collection(projectId, collectionName)) {
    world.catalog.addCollection({ projectId, name: collectionName, createdBy: user, cover: true });
  }
  const stream = streamPathOf(projectId, collectionName);
  const files = Array.from({ length: count }, (_, i) => {
    const number = String(i + 1).padStart(5, "0");
    const extension = KINDS[i % KINDS.length];
    const depotPath = `${stream}/${folder}/asset_${number}.${extension}`;
    return { depotPath, action: "add", content: Buffer.from(`Bulk asset ${number}\n`) };
  });
  world.depot.submit({
    user,
    client: `${user}-bulk-ws`,
    description: `${count} generated assets`,
    files,
  });
  return { stream, folder, count };
}

export function addLargeProjectList(world, { count = 5000 } = {}) {
  const members = [...world.sessions.passwords.keys()];
  for (let i = 1; i <= count; i++) {
    const number = String(i).padStart(5, "0");
    world.catalog.addProject({ id: `bulk-${number}`, name: `Bulk Project ${number}`, members });
  }
  return { count };
}
