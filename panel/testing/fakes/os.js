// Stand-in for the plugin host's `os` module in unit tests.
export function platform() {
  return "linux";
}

export function release() {
  return "6.1.0";
}
