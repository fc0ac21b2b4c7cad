// The project list of the browser and the rule that picks its request: the first display, a new
// filter or an emptied search field lists at once (the user's projects from the sync agent, or all
// projects of the asset server); typing searches the asset server 300 ms after the last keystroke.
//
// Answers are not cancelled, but only the newest request may fill the list, and a search still
// waiting when the field is emptied or the filter changes is dropped: what the user now asked for
// is what stays on screen. While a request runs the list says so; one that fails says why in place
// of the list, with a way to send it again; an expired session ends it.
import { useEffect, useMemo, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { getDAMHeaders, sessionHeaders } from "../../api/headers.js";
import { answerOrError, explainFailure, Service } from "../../api/answers.js";
import { LOGGED_OUT, loggingOut } from "../../api/sessionExpiry.js";
import { useAppDispatch } from "../../store/hooks.js";
import { debounce } from "../../shared/debounce.js";
import { usePrevious } from "../../hooks/usePrevious.js";
import { ProjectFilter } from "./ProjectFilter.js";

function projectsOf(answer) {
  if (answer === null || typeof answer !== "object") return null;
  const list = answer.data ?? answer.results;
  return Array.isArray(list) ? list : null;
}

export function useProjectList(session) {
  const { t } = useTranslation();
  const dispatch = useAppDispatch();
  const [projects, setProjects] = useState([]);
  const [loading, setLoading] = useState(false);
  const [failure, setFailure] = useState(null);
  const [filter, setFilter] = useState(ProjectFilter.MY);
  const [search, setSearch] = useState("");
  const previousSearch = usePrevious(search);

  // The number of the newest request; an answer to any older one is dropped.
  const newestRequest = useRef(0);
  // Raised by every immediate listing, so that a search typed before it no longer runs.
  const listingEpoch = useRef(0);
  const latestSession = useRef(session);
  latestSession.current = session;

  // The newest request's sending, for the way to try again.
  const lastRequest = useRef(null);

  // `send` makes the request and gives the promise of its answer; `service` is who answers.
  async function request(send, service) {
    const number = ++newestRequest.current;
    lastRequest.current = { send, service };
    // Another list is never left under this heading while the new one comes.
    setProjects([]);
    setFailure(null);
    setLoading(true);
    const answer = await answerOrError(send());
    if (number !== newestRequest.current || answer === LOGGED_OUT) return;
    setLoading(false);
    const list = projectsOf(answer);
    if (list === null) setFailure(explainFailure(t, "projects-not-loaded", answer, service));
    else setProjects(list);
  }

  function getProjects(currentFilter) {
    listingEpoch.current += 1;
    const current = latestSession.current;
    if (currentFilter === ProjectFilter.ALL) {
      request(
        () => loggingOut.allProjects(dispatch, current.damUrl, getDAMHeaders(current)),
        Service.DAM,
      );
    } else {
      request(() => loggingOut.myProjects(dispatch, sessionHeaders(current)), Service.AGENT);
    }
  }

  const searchLater = useMemo(
    () =>
      debounce((text, epoch) => {
        if (epoch !== listingEpoch.current) return;
        const current = latestSession.current;
        request(
          () => loggingOut.searchProjects(dispatch, current.damUrl, text, getDAMHeaders(current)),
          Service.DAM,
        );
      }),
    [],
  );

  useEffect(() => {
    if (!session.account_key) return;
    const typed = search !== "" && previousSearch !== undefined && search !== previousSearch;
    if (typed) searchLater(search, listingEpoch.current);
    else getProjects(filter);
    // previousSearch is read, not watched: only these three start a request.
  }, [session.account_key, filter, search]);

  return {
    projects,
    loading,
    failure,
    retry: () => request(lastRequest.current.send, lastRequest.current.service),
    filter,
    search,
    handleFilterSelect: (event) => setFilter(event.target.value),
    searchHandler: (event) => setSearch(event.target.value),
  };
}
