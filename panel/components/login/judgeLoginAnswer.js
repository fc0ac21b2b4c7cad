// What the sync agent's answer to a login means for the login screen:
//   { kind: "message", text }   show the text (the agent reported an error)
//   { kind: "fail", invalidLogin, expired }
//                               a refusal: wrong user name or password ("Invalid Login"), and/or
//                               expired version-control credentials (clear the store)
//   { kind: "success", login }  the session's details for the store
//   { kind: "nothing" }         any other answer: the form is simply usable again
import { errorText } from "../../api/errorText.js";

function isRecord(value) {
  return value !== null && typeof value === "object";
}

export function judgeLoginAnswer(answer, { address, user }) {
  if (!isRecord(answer)) return { kind: "nothing" };
  const error = isRecord(answer.error) ? answer.error : {};

  if (answer.status === "error") {
    const message = error.message == null ? "" : String(error.message);
    const text = error.qzmessage ? `${message}: ${error.qzmessage}` : message;
    return text ? { kind: "message", text } : { kind: "nothing" };
  }
  if (answer.status === "fail") {
    return {
      kind: "fail",
      invalidLogin: typeof error.message === "string" && error.message.includes("Validation error"),
      expired: String(JSON.stringify(answer.error)).includes(errorText.TICKET_EXP),
    };
  }
  if (answer.status === "success" && isRecord(answer.data)) {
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
