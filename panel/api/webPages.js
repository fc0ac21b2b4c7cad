// Addresses of the DAM web interface pages that the asset view and its version rows link to, built
// from the server address given at login. The page runs without web security, so an address
// becomes a link only when it is http, https or mailto: anything else gives no link at all.
const LINKABLE_SCHEMES = ["http:", "https:", "mailto:"];

export function linkable(address) {
  try {
    return LINKABLE_SCHEMES.includes(new URL(address).protocol) ? address : undefined;
  } catch {
    return undefined;
  }
}

export function projectPage({ damUrl, company, project_id }) {
  return `${damUrl}/${company}/dam/projects/${project_id}`;
}

export function collectionPage(fields) {
  return `${projectPage(fields)}/collections/${fields.repository_id}`;
}

// One version of a file; `path` is the file's path below the collection's stream.
export function versionPage(fields, versionId, path) {
  return `${collectionPage(fields)}/browse?identifier=${versionId}&path=${path}`;
}
