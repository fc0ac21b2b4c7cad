// Keys of the page's local storage. The login remembers the last typed server address and user
// name under the first two, and whether the user chose to stay logged in ("true" or "false",
// never the session itself) under `keep_login`; `dam_company` is named for the session's company, which the panel
// deliberately does not store, so nothing writes or reads it.
export const localStorageKeys = {
  DAM_URL: "dam_url",
  USERNAME: "username",
  KEEP_LOGIN: "keep_login",
  DAM_COMPANY: "dam_company",
};
