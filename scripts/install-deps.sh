#!/usr/bin/env bash
# Installs what building and testing need and is missing: Debian packages, then the npm packages of
# package-lock.json. Safe to run again: it does nothing when everything is there. With the argument
# `soak`, also what `make soak` needs: libFuzzer and the sanitizer runtimes.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  cmake make g++ pkg-config
  clang clang-tidy ninja-build
  qtbase5-dev qtwebengine5-dev libqt5webchannel5-dev libx11-dev
  xvfb xdotool x11-apps imagemagick
  g++-mingw-w64-x86-64 wine64 clang-format
  python3 blender
  dpkg-dev lintian x11-xserver-utils
  qtkeychain-qt5-dev libsecret-1-0 gnome-keyring libsecret-tools dbus-daemon
  at-spi2-core gir1.2-atspi-2.0 python3-gi
)
command -v node >/dev/null 2>&1 || packages+=(nodejs npm)
[ "${1:-}" != "soak" ] || packages+=(libclang-rt-14-dev)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing Debian packages: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# npm ci again only when the lockfile changed since the last install.
stamp=node_modules/.installed-lockfile
if [ ! -f "$stamp" ] || ! cmp -s package-lock.json "$stamp"; then
  npm ci --no-audit --no-fund
  cp package-lock.json "$stamp"
fi
