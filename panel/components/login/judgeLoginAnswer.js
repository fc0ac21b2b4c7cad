// What the sync agent's answer to a login means for the login screen:
//   { kind: "message", text }   show the text (the agent reported an error)
//   { kind: "fail", invalidLogin }
//                               a refusal, perhaps for a wrong user name or password ("Invalid
//                               Login"); an expired login is the session's rule (api/sessionExpiry.js)
//   { kind: "success", login }  the session's details for the store
//   { kind: "nothing" }         any other answer: the form is simply usable again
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
    return text ? { kind: "message", text } : { kind: "nothing" };
  }
  if (isFailure(answer)) {
    const message = errorOf(answer)?.message;
    return {
      kind: "fail",
      invalidLogin: typeof message === "string" && message.includes("Validation error"),
    };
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
  return { kind: "nothing" };
}
