// The server address that the login keeps from what the user typed: an optional scheme, a host
// name with at least one dot, and an optional port. A path, a query or anything else after that is
// dropped; text without such a host gives an empty address.
const ADDRESS = /^((\w+):\/\/)?(([\w-]+|\*)\.)*([\w-]+)\.(\w+)(:(\d+))?/i;

export function trimAddress(typed) {
  const match = ADDRESS.exec(typed);
  return match ? match[0] : "";
}
