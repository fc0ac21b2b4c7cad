// Whether a sync agent version is recent enough for the panel: 2022.1 or later, the rule that the
// upgrade screen states to the user.
const OLDEST_MAJOR = 2022;
const OLDEST_MINOR = 1;

export function versionSupported(version) {
  const [major, minor] = String(version)
    .split(".")
    .map((part) => parseInt(part, 10));
  // A later year is enough on its own; only within 2022 does the second number decide.
  if (major > OLDEST_MAJOR) return true;
  return major === OLDEST_MAJOR && minor >= OLDEST_MINOR;
}
