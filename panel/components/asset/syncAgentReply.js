// Reading the sync agent's result records in the asset view and its Versions tab, including the
// answers that are not one: a transport failure, a body that is not JSON, a record without the
// fields read. Each of these becomes an error text that says what failed, so no box waits forever.
import { TransportError } from "../../api/http.js";
import { isExpiredLogin } from "../../api/expiredLogin.js";
import { clearAll } from "../../store/actions.js";

export function isRecord(value) {
  return value !== null && typeof value === "object" && !Array.isArray(value);
}

export function isSuccess(reply) {
  return isRecord(reply) && reply.status === "success";
}

export function isFailure(reply) {
  return isRecord(reply) && reply.status === "fail";
}

// The first record of the reply's `data` list, or undefined when there is none.
export function firstDataRecord(reply) {
  const data = isRecord(reply) ? reply.data : undefined;
  return Array.isArray(data) && isRecord(data[0]) ? data[0] : undefined;
}

// Why a request gave no usable answer, as a translated sentence naming the operation.
// `operationKey` names what failed ("download-failed", "upload-failed", ...).
export function explainFailure(t, operationKey, cause) {
  let reasonKey = "sync-agent-incomplete";
  if (cause instanceof TransportError) reasonKey = "sync-agent-unreachable";
  else if (typeof cause === "string") reasonKey = "sync-agent-unreadable";
  return `${t(operationKey)} ${t(reasonKey)}`;
}

// The expired-login test: a failed result whose error mentions the expired password ends the
// session. Returns whether it did.
export function endSessionIfExpired(reply, dispatch) {
  if (!isExpiredLogin(reply)) return false;
  dispatch(clearAll());
  return true;
}
