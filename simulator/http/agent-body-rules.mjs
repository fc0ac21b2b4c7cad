// Checks of the JSON bodies that the panel sends to the sync agent. Each throws a bad request that
// names the member, what it must hold and what it held.
import { BadRequest } from "./request-refusal.mjs";

function described(value) {
  if (value === undefined) return "missing";
  if (value === null) return "null";
  if (Array.isArray(value)) return value.length === 0 ? "an empty list" : "a list";
  if (typeof value === "string") return `the text ${JSON.stringify(value)}`;
  if (typeof value === "object") return "an object";
  return `the ${typeof value} ${JSON.stringify(value)}`;
}

export function mustBe(member, expectation, value) {
  return new BadRequest(`${member} must be ${expectation}; it is ${described(value)}.`);
}

/** The request's body as a JSON object. */
export function jsonBodyOf(request) {
  const body = request.body;
  if (body !== null && typeof body === "object" && !Array.isArray(body)) return body;
  if ((request.rawBody ?? "") === "") throw new BadRequest("the JSON body is missing.");
  if (body === undefined) throw new BadRequest("the body is not JSON.");
  throw mustBe("the body", "a JSON object", body);
}

export const isDepotPath = (value) => typeof value === "string" && /^\/\/[^/]+\/.+/.test(value);
export const isText = (value) => typeof value === "string";
const isNonEmptyText = (value) => typeof value === "string" && value !== "";

/** A list of at least one item (exactly `length` items when given), each passing `test`. */
export function listMember(body, member, { items, test, length }) {
  const list = body[member];
  const expectation =
    length === 1 ? `a list holding one ${items.one}` : `a list of ${items.many}, at least one`;
  if (!Array.isArray(list) || list.length === 0 || (length && list.length !== length))
    throw mustBe(member, expectation, list);
  list.forEach((item, i) => {
    if (!test(item)) throw mustBe(`${member}[${i}]`, items.article, item);
  });
  return list;
}

export const DEPOT_PATHS = {
  one: "depot path",
  many: "depot paths",
  article: "a depot path (//<project>_stream/<collection>/<mainline>/<path>)",
};

export function depotPaths(body, member = "files") {
  return listMember(body, member, { items: DEPOT_PATHS, test: isDepotPath });
}

export function textMember(body, member, { nonEmpty = false } = {}) {
  const value = body[member];
  if (!(nonEmpty ? isNonEmptyText(value) : isText(value)))
    throw mustBe(member, nonEmpty ? "a non-empty text" : "a text", value);
  return value;
}
