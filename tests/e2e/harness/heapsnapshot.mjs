// What the page keeps alive, read from a heap snapshot taken through the remote debugging port:
// the snapshot holds every object reachable from the page's roots, with the engine's own links
// (optimised code and the objects it names) that page script cannot see.

async function takeSnapshot(panel) {
  const { HeapProfiler } = await panel.page();
  const chunks = [];
  const listener = HeapProfiler.addHeapSnapshotChunk(({ chunk }) => chunks.push(chunk));
  try {
    await HeapProfiler.collectGarbage();
    await HeapProfiler.takeHeapSnapshot({ reportProgress: false });
  } finally {
    listener();
  }
  return JSON.parse(chunks.join(""));
}

// How many lists of at least `length` entries (their element stores) are alive.
export async function listsAlive(panel, length) {
  const { snapshot, nodes, edges } = await takeSnapshot(panel);
  const { node_fields: nodeFields, edge_fields: edgeFields, edge_types: edgeTypes } = snapshot.meta;
  const edgeCountField = nodeFields.indexOf("edge_count");
  const edgeTypeField = edgeFields.indexOf("type");
  const element = edgeTypes[0].indexOf("element");
  let lists = 0;
  let edge = 0;
  for (let node = 0; node < nodes.length; node += nodeFields.length) {
    let elements = 0;
    const edgeCount = nodes[node + edgeCountField];
    for (let i = 0; i < edgeCount; i += 1, edge += edgeFields.length) {
      if (edges[edge + edgeTypeField] === element) elements += 1;
    }
    if (elements >= length) lists += 1;
  }
  return lists;
}
