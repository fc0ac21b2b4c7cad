// The sync agent check: asks the agent for its version and records in the store whether it
// answers and whether its version is supported.
import { get } from "./http.js";
import { api } from "./endpoints.js";
import { isSuccess } from "./answers.js";
import { versionSupported } from "../domain/versionSupported.js";
import { updateTesmarSyncStatus, updateTesmarSyncSupported } from "../store/actions.js";

export async function apiHealthCheck(dispatch) {
  let answer;
  try {
    // No headers, so the request needs no preflight.
    answer = await get({ url: api.TESMAR_SYNC_VERSION });
  } catch (error) {
    dispatch(updateTesmarSyncStatus(false));
    return;
  }
  // Any other verdict (or no result record at all) says nothing about the agent.
  if (!isSuccess(answer)) return;

  const version = answer.data && answer.data.version;
  if (typeof version !== "string") {
    dispatch(updateTesmarSyncStatus(false));
    return;
  }
  dispatch(updateTesmarSyncStatus(true));
  dispatch(updateTesmarSyncSupported(versionSupported(version)));
}
