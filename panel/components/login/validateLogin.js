// The checks the login runs on each press: which fields to mark invalid. The scheme must be
// written in lower case, as the sync agent expects it.
export function validateLogin({ address, user, password }) {
  return {
    address: !(address.startsWith("https://") || address.startsWith("http://")),
    user: user === "",
    password: password === "",
  };
}

export function anyInvalid(marks) {
  return marks.address || marks.user || marks.password;
}
