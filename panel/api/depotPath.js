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
