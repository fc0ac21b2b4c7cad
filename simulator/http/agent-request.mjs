// One request of the sync agent's services, checked in the order a real agent would: the form of
// the header set and of the body first (a bad request, status 400), then the session and the
// workspace (refusals of the version-control server, status "fail"), then the operation itself.
import { AgentError, fail, success } from "../model/result-record.mjs";
import {
  checkDamAddress,
  checkHeaderSet,
  namesWorkspace,
  sessionOf,
  workspaceOf,
} from "./agent-checks.mjs";
import { jsonBodyOf } from "./agent-body-rules.mjs";
import { BadRequest, refuseAgentRequest } from "./request-refusal.mjs";

/**
 * Registers one request.
 * - `key`: "required" (the login's account key) or "optional" (the text undefined is accepted
 *   too, as the panel sends it where it builds the header set without the key).
 * - `workspace`: true when X-QZCLIENT must name a workspace of the user; "optional" when the text
 *   undefined stands for no workspace.
 * - `dam`: true when the agent passes the request on to the DAM server named in X-DAMURL.
 * - `body`: checks the JSON body and returns what the operation needs; no body is read without it.
 * - `answer({ request, session, workspace, body })`: the operation; its result is the record's
 *   `data`.
 */
export function agentRequest(app, world, { method, url, key, workspace, dam, body, answer }) {
  app.route({
    method,
    url,
    handler: async (request, reply) => {
      try {
        checkHeaderSet(request, world, { key });
        const checkedBody = body ? body(jsonBodyOf(request)) : undefined;
        const session = sessionOf(request, world);
        if (dam) checkDamAddress(request, session);
        const wanted = workspace === true || (workspace === "optional" && namesWorkspace(request));
        const theWorkspace = wanted ? workspaceOf(request, world, session) : null;
        return success(
          await answer({ request, session, workspace: theWorkspace, body: checkedBody }),
        );
      } catch (error) {
        if (error instanceof BadRequest) return refuseAgentRequest(request, reply, error.message);
        if (error instanceof AgentError) return fail(error.message, error.qzmessage);
        throw error;
      }
    },
  });
}
