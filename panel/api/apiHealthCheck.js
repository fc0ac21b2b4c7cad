// The sync agent check: asks the agent for its version and records in the store whether it
// answers and whether its version is supported. A refused connection means the agent is not
// started or not installed; an agent that takes too long, or gives an answer that cannot be read,
// is there (something took the connection) but not answering, which is recorded apart so that no
// screen calls it missing.
import { TransportError, get } from "./http.js";
import { api } from "./endpoints.js";
import { isSuccess } from "./answers.js";
import { versionSupported } from "../domain/versionSupported.js";
import {
  updateTesmarSyncNotAnswering,
  updateTesmarSyncStatus,
  updateTesmarSyncSupported,
} from "../store/actions.js";

export async function apiHealthCheck(dispatch) {
  let answer;
  try {
    // No headers, so the request needs no preflight.
    answer = await get({ url: api.TESMAR_SYNC_VERSION });
  } catch (error) {
    if (error instanceof TransportError) {
      dispatch(updateTesmarSyncNotAnswering(false));
      dispatch(updateTesmarSyncStatus(false));
    } else notAnswering(dispatch);
    return;
  }
  const version = isSuccess(answer) && answer.data ? answer.data.version : undefined;
  if (typeof version !== "string") {
    notAnswering(dispatch);
    return;
  }
  dispatch(updateTesmarSyncNotAnswering(false));
  dispatch(updateTesmarSyncStatus(true));
  dispatch(updateTesmarSyncSupported(versionSupported(version)));
}

// The agent runs but gave no usable answer; which version it is stays as the last check found.
function notAnswering(dispatch) {
  dispatch(updateTesmarSyncNotAnswering(true));
  dispatch(updateTesmarSyncStatus(true));
}
