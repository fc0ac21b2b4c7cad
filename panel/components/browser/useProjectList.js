// The project list of the browser and the rule that picks its request: the first display, a new
// filter or an emptied search field lists at once (the user's projects from the sync agent, or all
// projects of the asset server); typing searches the asset server 300 ms after the last keystroke.
//
// Answers are not cancelled, but only the newest request may fill the list, and a search still
// waiting when the field is emptied or the filter changes is dropped: what the user now asked for
// is what stays on screen.
import { useEffect, useMemo, useRef, useState } from "react";
import { getDAMHeaders, sessionHeaders } from "../../api/headers.js";
import { getMyProjects } from "../../api/operations.js";
import { getAllProjects, searchProjects } from "../../api/assetServer.js";
import { debounce } from "../../shared/debounce.js";
import { usePrevious } from "../../hooks/usePrevious.js";
import { ProjectFilter } from "./ProjectFilter.js";

function projectsOf(answer) {
  if (answer === null || typeof answer !== "object") return null;
  const list = answer.data ?? answer.results;
  return Array.isArray(list) ? list : null;
}

export function useProjectList(session) {
  const [projects, setProjects] = useState([]);
  const [filter, setFilter] = useState(ProjectFilter.MY);
  const [search, setSearch] = useState("");
  const previousSearch = usePrevious(search);

  // The number of the newest request; an answer to any older one is dropped.
  const newestRequest = useRef(0);
  // Raised by every immediate listing, so that a search typed before it no longer runs.
  const listingEpoch = useRef(0);
  const latestSession = useRef(session);
  latestSession.current = session;

  // `send` makes the request and gives the promise of its answer.
  function request(send) {
    const number = ++newestRequest.current;
    const apply = (answer) => {
      if (number !== newestRequest.current) return;
      // A failed answer empties the list rather than leave another list under this heading.
      setProjects(projectsOf(answer) ?? []);
    };
    send().then(apply, () => apply(undefined));
  }

  function getProjects(currentFilter) {
    listingEpoch.current += 1;
    const current = latestSession.current;
    if (currentFilter === ProjectFilter.ALL) {
      request(() => getAllProjects(current.damUrl, getDAMHeaders(current)));
    } else {
      request(() => getMyProjects(sessionHeaders(current)));
    }
  }

  const searchLater = useMemo(
    () =>
      debounce((text, epoch) => {
        if (epoch !== listingEpoch.current) return;
        const current = latestSession.current;
        request(() => searchProjects(current.damUrl, text, getDAMHeaders(current)));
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
    filter,
    search,
    handleFilterSelect: (event) => setFilter(event.target.value),
    searchHandler: (event) => setSearch(event.target.value),
  };
}
