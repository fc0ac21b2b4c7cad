// Asks the sync agent to open a DAM session for the user at the server address. The login has no
// account key of its own, so the key part of the authorization travels as the text "undefined".
import { post } from "../../api/http.js";
import { api } from "../../api/endpoints.js";
import { authorizationValue } from "../../api/headers.js";

export function requestDamSession({ address, user, password }) {
  return post({
    url: api.TESMAR_SYNC_SESSIONS,
    headers: {
      "Content-Type": "application/json",
      "X-DAMURL": address,
      Authorization: authorizationValue(undefined),
    },
    body: JSON.stringify({ login: user, password, url: address }),
  });
}
