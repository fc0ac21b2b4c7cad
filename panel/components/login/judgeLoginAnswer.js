// What the sync agent's answer to a login means for the login screen (an answer with the expired
// password text is a refusal like any other here: no session exists yet):
//   { kind: "message", text }   show the text (the agent reported an error)
//   { kind: "invalid" }         a wrong user name or password: "Invalid Login"
//   { kind: "failed", cause }   any other answer that is no success (another refusal, an answer
//                               that is no result record or lacks the session): say that the login
//                               did not go through, and why
//   { kind: "success", login }  the session's details for the store
import {
  errorOf,
  isAgentError,
  isFailure,
  isSuccess,
  loginErrorTextOf,
} from "../../api/answers.js";
import { isRecord } from "../../shared/isRecord.js";

export function judgeLoginAnswer(answer, { address, user }) {
  if (isAgentError(answer)) {
    const text = loginErrorTextOf(answer);
    return text ? { kind: "message", text } : { kind: "failed", cause: answer };
  }
  if (isFailure(answer)) {
    const message = errorOf(answer)?.message;
    const invalid = typeof message === "string" && message.includes("Validation error");
    return invalid ? { kind: "invalid" } : { kind: "failed", cause: answer };
  }
  if (isSuccess(answer) && isRecord(answer.data)) {
    const { data } = answer;
    return {
      kind: "success",
      login: {
        damUrl: address,
        account_key: data.account_key,
        qzport: data.qzport,
        qzcharset: data.charset,
        company: data.company,
        user,
      },
    };
  }
  return { kind: "failed", cause: answer };
}
