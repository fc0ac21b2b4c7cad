// Only addresses of the DAM's web pages over http or https become links; anything else (an
// address typed at login with another scheme) gives no link at all.
export function webLinkOrNull(address) {
  return /^https?:\/\//i.test(String(address ?? "")) ? address : null;
}
