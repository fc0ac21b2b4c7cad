// The Versions tab's list of the asset's versions, newest first, fetched from the asset server
// whenever the tab is idle: on opening, and after every upload, notice or reset. While it is on
// its way the list says so; one that cannot be had says why, with a way to ask again; an expired
// session ends it.
import { useEffect, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { getDAMHeaders } from "../../api/headers.js";
import { Service, answerOrError, explainFailure } from "../../api/answers.js";
import { LOGGED_OUT, loggingOut } from "../../api/sessionExpiry.js";
import { useAppDispatch } from "../../store/hooks.js";
import { isRecord } from "../../shared/isRecord.js";
import { isIdle } from "./useFileStatus.js";

// `fields` holds the store's asset fields; `pathBelowStream` is the asset's path in its collection.
export function useVersionList(fields, pathBelowStream, status) {
  const { t } = useTranslation();
  const dispatch = useAppDispatch();
  const [versions, setVersions] = useState([]);
  const [loading, setLoading] = useState(false);
  const [failure, setFailure] = useState(null);
  // Only the newest request may change the list.
  const newest = useRef(0);

  async function fetchVersionList() {
    const number = ++newest.current;
    setLoading(true);
    setFailure(null);
    const answer = await answerOrError(
      loggingOut.versionList(dispatch, {
        damUrl: fields.damUrl,
        headers: getDAMHeaders(fields),
        project: fields.project_id,
        collection: fields.repository_id,
        path: pathBelowStream,
      }),
    );
    if (answer === LOGGED_OUT || number !== newest.current) return;
    setLoading(false);
    if (isRecord(answer) && Array.isArray(answer.results)) setVersions(answer.results);
    else setFailure(explainFailure(t, "versions-not-loaded", answer, Service.DAM));
  }

  useEffect(() => {
    if (isIdle(status)) fetchVersionList();
    // A newly opened local file may come with new versions too.
  }, [status, fields.local_file]);

  return { versions, loading, failure, retry: fetchVersionList };
}
