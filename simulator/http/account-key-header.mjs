// The Authorization value that both services read: one double-quote character, account_key=,
// the key in single quotes, and a closing double-quote character, with no scheme word.

/** The asset server's `detail` for a key that belongs to no live session. */
export const ENDED_SESSION_DETAIL = "Invalid token.";

const ACCOUNT_KEY_HEADER = /^"account_key='([^'"]*)'"$/;

/** The account key in an Authorization value, or null when the value has another form. */
export function accountKeyOf(authorization) {
  const match = ACCOUNT_KEY_HEADER.exec(authorization ?? "");
  return match ? match[1] : null;
}

export function accountKeyHeader(key) {
  return `"account_key='${key}'"`;
}
