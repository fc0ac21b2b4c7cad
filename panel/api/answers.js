// Reading the sync agent's answers, for the whole panel. An answer is a result record
// ({ status, data, error: { message, qzmessage } }) or what came instead of one: undefined from a
// request that failed on the way (`answerOrNothing`), a text that is no JSON, a record without the
// fields read. Views ask these questions instead of reading `status` themselves.
import { NoAnswerInTime, TransportError } from "./http.js";
import { isRecord } from "../shared/isRecord.js";

export function isSuccess(answer) {
  return isRecord(answer) && answer.status === "success";
}

export function isFailure(answer) {
  return isRecord(answer) && answer.status === "fail";
}

// The agent's own error (status "error"), as opposed to a refusal ("fail").
export function isAgentError(answer) {
  return isRecord(answer) && answer.status === "error";
}

// The `data` list of a successful answer, or undefined.
export function dataListOf(answer) {
  return isSuccess(answer) && Array.isArray(answer.data) ? answer.data : undefined;
}

// The first record of the answer's `data` list, or undefined when there is none.
export function firstDataRecord(answer) {
  const data = isRecord(answer) ? answer.data : undefined;
  return Array.isArray(data) && isRecord(data[0]) ? data[0] : undefined;
}

// The collection records of a successful answer to the collections request, or undefined when
// it holds no list.
export function collectionsOf(answer) {
  const data = isSuccess(answer) ? answer.data : undefined;
  return isRecord(data) && Array.isArray(data.repositories) ? data.repositories : undefined;
}

// The answer's `error` record ({ message, qzmessage }), or undefined when it names none.
export function errorOf(answer) {
  return isRecord(answer) && isRecord(answer.error) ? answer.error : undefined;
}

// The parts of the answer's error: its message and the version-control server's message, as texts
// ("" where absent).
function errorParts(answer) {
  const error = errorOf(answer) ?? {};
  return {
    message: error.message == null ? "" : String(error.message),
    qzmessage: error.qzmessage ? String(error.qzmessage) : "",
  };
}

// The error text of a failed answer, as every status box shows it: the message and, where given,
// a blank and the version-control message; "" when the answer names no error, which the error box
// shows as its general notice.
export function errorTextOf(answer) {
  const { message, qzmessage } = errorParts(answer);
  return (qzmessage ? `${message} ${qzmessage}` : message).trim();
}

// The login's line joins the two parts with a colon instead ("Login failed: Connect to server
// failed"), as the login form has always shown them.
export function loginErrorTextOf(answer) {
  const { message, qzmessage } = errorParts(answer);
  return qzmessage ? `${message}: ${qzmessage}` : message;
}

// Who gave no usable answer: the sync agent (with its bridge and watcher) or the asset server.
export const Service = { AGENT: "sync-agent", DAM: "dam" };

// Why a request gave no usable answer, as a translated sentence. `cause` is the error the request
// failed with, or the answer, or the part of it that was read: the error text of a record that
// names one (the agent's message, the asset server's `detail`), else what kind of failure it was.
export function failureReason(t, cause, service = Service.AGENT) {
  if (isRecord(cause)) {
    const text = errorTextOf(cause) || (typeof cause.detail === "string" ? cause.detail : "");
    if (text) return text;
  }
  let kind = "incomplete";
  if (cause instanceof NoAnswerInTime) kind = "too-slow";
  else if (cause instanceof TransportError) kind = "unreachable";
  else if (typeof cause === "string") kind = "unreadable";
  return t(`${service}-${kind}`);
}

// The same, after the sentence naming what failed (`operationKey`: "download-failed", ...).
export function explainFailure(t, operationKey, cause, service = Service.AGENT) {
  return `${t(operationKey)} ${failureReason(t, cause, service)}`;
}

// The answer of a request, or undefined when it failed on the way (the service unreachable, the
// connection cut). Callers treat undefined as a failure without a message of their own; the
// failure itself is written to the page console, which the host keeps in its log.
export function answerOrNothing(promise, what) {
  return promise.catch((error) => {
    console.warn(`${what} failed:`, error);
    return undefined;
  });
}

// The answer of a request, or the error it failed with (answers are never Error objects), for
// callers that tell the user why.
export function answerOrError(promise) {
  return promise.catch((error) => error);
}
