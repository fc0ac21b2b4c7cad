// Result records of the sync agent: every answer is { status, data } or { status, error }, and the
// texts below are the version-control server's own, which the panel looks for verbatim.

export const TICKET_EXPIRED = "Zorvex password (QZPASSWD) invalid or unset";
export const OUT_OF_DATE = "Out of date files must be resolved or reverted.";
export const MERGES_PENDING = "Merges still pending -- use 'resolve' to merge files.";

/** A refusal of the agent or of the version-control server; routes turn it into a "fail" record. */
export class AgentError extends Error {
  constructor(message, qzmessage) {
    super(message);
    this.qzmessage = qzmessage;
  }
}

export function success(data) {
  return { status: "success", data };
}

export function fail(message, qzmessage) {
  const error = { message };
  if (qzmessage !== undefined) error.qzmessage = qzmessage;
  return { status: "fail", error };
}

export function expiredTicket() {
  return new AgentError("Version-control login failed.", TICKET_EXPIRED);
}
