// One HTTP service on the loopback interface: bodies are read as text and parsed as JSON where
// they parse (the panel sends "application/json" also with no body at all), every request goes to
// the request log with the status it was answered with and, when refused, the reason, and the
// fault switches get their say before the route answers (or, for the body faults, as its answer
// is sent).
import Fastify from "fastify";
import { setTimeout as delay } from "node:timers/promises";
import { expiredTicket, fail } from "../model/result-record.mjs";
import { ENDED_SESSION_DETAIL } from "./account-key-header.mjs";
import { BODY_FAULT_KINDS, sendInParts } from "./body-faults.mjs";

const NOT_JSON_PAGE =
  "<html><head><title>502 Bad Gateway</title></head><body><h1>Bad Gateway</h1></body></html>";

const isAssetServer = (service) => service === "dam" || service === "thumbnails";

function defaultFailureRecord(service) {
  if (isAssetServer(service)) return { detail: "A server error occurred." };
  return { status: "error", error: { message: "Internal server error", qzmessage: "" } };
}

// What each service answers a request whose session has ended.
function endedSessionAnswer(reply, service) {
  if (isAssetServer(service)) return reply.code(401).send({ detail: ENDED_SESSION_DETAIL });
  const { message, qzmessage } = expiredTicket();
  return reply.code(200).send(fail(message, qzmessage));
}

/** A server whose bodies are JSON where they parse, and undefined (with `rawBody` kept) otherwise. */
export function createLenientJsonApp() {
  const app = Fastify({ logger: false, forceCloseConnections: true });
  app.removeAllContentTypeParsers();
  app.addContentTypeParser("*", { parseAs: "string" }, (request, text, done) => {
    request.rawBody = text;
    if (text === "") return done(null, undefined);
    try {
      done(null, JSON.parse(text));
    } catch {
      done(null, undefined);
    }
  });
  return app;
}

export async function startService({ service, host, port, requestLog, faults, registerRoutes }) {
  const app = createLenientJsonApp();

  app.addHook("onRequest", async (request) => {
    const [pathname, query = ""] = request.url.split("?");
    request.logEntry = requestLog.add({
      service,
      port: request.socket.localPort,
      method: request.method,
      url: request.url,
      path: pathname,
      query,
      headers: { ...request.headers },
      body: undefined,
      rawBody: "",
      time: new Date(),
      statusCode: null,
      refusal: null,
    });
  });

  app.addHook("onSend", async (request, reply) => {
    if (!request.logEntry) return;
    request.logEntry.statusCode = reply.statusCode;
    requestLog.answered(request.logEntry);
  });

  app.addHook("onSend", async (request, reply, payload) =>
    request.bodyFault ? sendInParts(request.bodyFault, request, reply, payload) : payload,
  );

  app.addHook("preHandler", async (request, reply) => {
    request.logEntry.body = request.body;
    request.logEntry.rawBody = request.rawBody ?? "";
    const { path, query } = request.logEntry;
    const fault = faults.take(service, request.method, path, query);
    if (!fault) return;
    if (BODY_FAULT_KINDS.includes(fault.kind)) {
      request.bodyFault = fault;
      return;
    }
    if (fault.kind === "slow") {
      await delay(fault.delayMs);
      return;
    }
    if (fault.kind === "refused") {
      reply.hijack();
      request.raw.socket.destroy();
      return;
    }
    if (fault.kind === "expired") endedSessionAnswer(reply, service);
    else if (fault.kind === "non-json") reply.code(200).type("text/html").send(NOT_JSON_PAGE);
    else if (fault.kind === "empty") reply.code(200).type("application/json").send("");
    else reply.code(500).send(fault.record ?? defaultFailureRecord(service));
    return reply;
  });

  registerRoutes(app);
  await app.listen({ host, port });
  return { app, port: app.server.address().port };
}
