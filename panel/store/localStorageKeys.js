// Keys under which the login remembers the last typed server address and user name.
export const localStorageKeys = {
  DAM_URL: "dam_url",
  USERNAME: "username",
};
