// The web engine counts the page online only while the machine has a network link besides the
// loopback one. End-to-end tests run in a network namespace of their own that has only loopback,
// so the panel would start offline (its banner up, its login refusing to send). Inside such a
// namespace the tests give it a link of its own, a pair of virtual interfaces, and take it down and
// up again to put the page offline and back online. A machine that has a link is left untouched.
import { execFileSync } from "node:child_process";
import os from "node:os";

const LINK = "tdam0";
const PEER = "tdam1";

function ip(...args) {
  execFileSync("ip", args, { stdio: ["ignore", "ignore", "pipe"] });
}

function hasOwnLink() {
  // Not /sys/class/net: that shows the links of the namespace sysfs was mounted in.
  try {
    ip("link", "show", LINK);
    return true;
  } catch {
    return false;
  }
}

function hasOtherLink() {
  return Object.entries(os.networkInterfaces()).some(
    ([name, addresses]) => name !== LINK && addresses.some((address) => !address.internal),
  );
}

// Makes sure the page will count as online; returns whether the tests own the link (and can
// therefore take the page offline).
export function ensureNetworkLink() {
  if (hasOwnLink()) return true;
  if (hasOtherLink()) return false;
  ip("link", "add", LINK, "type", "veth", "peer", "name", PEER);
  ip("addr", "add", "10.213.0.1/30", "dev", LINK);
  setNetworkLink(true);
  return true;
}

// Takes the tests' own link down (offline) or up (online).
export function setNetworkLink(up) {
  if (!hasOwnLink()) throw new Error("the tests own no network link: run them in a namespace");
  for (const name of [LINK, PEER]) ip("link", "set", name, up ? "up" : "down");
}
