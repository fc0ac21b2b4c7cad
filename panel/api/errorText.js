// Texts that the services put in their error answers; the panel recognises a server condition
// by finding one of them (exact case) inside the error.
export const errorText = {
  // An upload refused for these goes to the resolve step.
  OUTDATED: "Out of date files must be resolved or reverted.",
  MERGES_PENDING: "Merges still pending -- use 'resolve' to merge files.",
  // The session has expired: the panel logs the user out.
  TICKET_EXP: "Zorvex password (QZPASSWD) invalid or unset",
  WRONG_HOST: "can only be used from host",
};
