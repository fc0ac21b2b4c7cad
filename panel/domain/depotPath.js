// Reading depot paths, which have the form //<project>_stream/<collection>/<mainline>/<rest>;
// a collection's stream path is the first four parts, //<project>_stream/<collection>/<mainline>.
const STREAM_SUFFIX = "_stream";

// The part of `depotPath` after the stream and its following slash.
export function formatRelative(stream, depotPath) {
  return depotPath.slice(stream.length + 1);
}

export function getProjectName(depotPath) {
  return depotPath.split("/")[2].slice(0, -STREAM_SUFFIX.length);
}

export function getCollectionName(depotPath) {
  return depotPath.split("/")[3];
}

// Where a file lives: its project, collection, the collection's stream path and the path within
// the collection. Null for a depot path of another form.
export function placeOf(depotPath) {
  if (typeof depotPath !== "string" || depotPath.split("/").length < 6) return null;
  const project = getProjectName(depotPath);
  const collection = getCollectionName(depotPath);
  const mainline = depotPath.split("/")[4];
  const stream = `//${project}${STREAM_SUFFIX}/${collection}/${mainline}`;
  return { project, collection, stream, path: formatRelative(stream, depotPath) };
}
