// The Versions tab's list of the asset's versions, newest first, fetched from the asset server
// whenever the tab is idle: on opening, and after every upload, notice or reset.
import { useEffect, useState } from "react";
import { getDAMHeaders } from "../../api/headers.js";
import { getVersionList } from "../../api/assetServer.js";
import { isRecord } from "../../shared/isRecord.js";
import { isIdle } from "./useFileStatus.js";

// `fields` holds the store's asset fields; `pathBelowStream` is the asset's path in its collection.
export function useVersionList(fields, pathBelowStream, status) {
  const [versions, setVersions] = useState([]);

  async function fetchVersionList() {
    try {
      const answer = await getVersionList({
        damUrl: fields.damUrl,
        headers: getDAMHeaders(fields),
        project: fields.project_id,
        collection: fields.repository_id,
        path: pathBelowStream,
      });
      if (isRecord(answer) && Array.isArray(answer.results)) setVersions(answer.results);
      else console.warn("The version list came without results:", answer);
    } catch (error) {
      console.warn("The version list could not be fetched:", error);
    }
  }

  useEffect(() => {
    if (isIdle(status)) fetchVersionList();
    // A newly opened local file may come with new versions too.
  }, [status, fields.local_file]);

  return versions;
}
