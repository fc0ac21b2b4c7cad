// A request that the contract between the panel and the services does not allow. The services
// answer it with an HTTP error whose JSON body names what is wrong, and the request log keeps the
// reason beside the request, so that a failing test can print what was sent wrong.

export class BadRequest extends Error {}

/** Notes in the request log why a request was refused (bad form, credentials, session). */
export function noteRefusal(request, reason) {
  if (request.logEntry) request.logEntry.refusal = reason;
}

/** Answers a bad request of the sync agent: status 400 and a result record with status "error". */
export function refuseAgentRequest(request, reply, reason) {
  noteRefusal(request, reason);
  return reply.code(400).send({ status: "error", error: { message: `Bad request: ${reason}` } });
}
