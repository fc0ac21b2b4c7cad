// Which one screen the panel shows, from the root view's welcome flag and the store's fields. The
// sync agent's flags come before the login state, so a failed check hides every screen. While the
// session kept by an earlier login is still looked for, a logged-out panel waits instead of
// showing the login.
export const SCREEN = {
  WELCOME: "welcome",
  INSTALL: "install",
  UPGRADE: "upgrade",
  ASSET: "asset",
  PROJECTS: "projects",
  FINDING_KEPT_SESSION: "finding-kept-session",
  LOGIN: "login",
};

export function chooseScreen({
  welcome,
  findingKeptSession = false,
  tesmar_sync_up,
  tesmar_sync_supported,
  account_key,
  project_id,
  repository_id,
  file,
}) {
  if (welcome) return SCREEN.WELCOME;
  if (!tesmar_sync_up) return SCREEN.INSTALL;
  if (!tesmar_sync_supported) return SCREEN.UPGRADE;
  if (account_key && project_id && repository_id && file) return SCREEN.ASSET;
  if (account_key) return SCREEN.PROJECTS;
  if (findingKeptSession) return SCREEN.FINDING_KEPT_SESSION;
  return SCREEN.LOGIN;
}
