// Recognises a sync agent answer that says the session has expired: a failed result record whose
// error, written out as JSON, holds the expired-login text.
import { errorText } from "./errorText.js";

export function isExpiredLogin(answer) {
  if (answer === null || typeof answer !== "object" || answer.status !== "fail") return false;
  return String(JSON.stringify(answer.error)).includes(errorText.TICKET_EXP);
}
