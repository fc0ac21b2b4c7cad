#!/usr/bin/env bash
# Builds the Debian package an administrator installs, dist/tesmar-dam-panel_<version>_amd64.deb,
# from what `make dist` built, with Debian's own tools: dpkg-shlibdeps computes the libraries the
# program needs, dpkg-gencontrol writes the control file from packaging/debian/, dpkg-deb packs it.
set -euo pipefail
cd "$(dirname "$0")/.."
umask 022

name=tesmar-dam-panel
version=$(cat VERSION)
# Laid out as Debian's tools expect: debian/control and debian/changelog beside debian/<package>/,
# the tree that becomes the package.
work=build/deb
root="$work/debian/$name"
rm -rf "$work"
install -D -m 0644 -t "$work/debian" packaging/debian/control packaging/debian/changelog

install -D -m 0755 packaging/$name "$root/usr/bin/$name"
install -D -m 0755 dist/$name "$root/usr/lib/$name/$name"
strip --strip-unneeded --remove-section=.comment --remove-section=.note "$root/usr/lib/$name/$name"
install -D -m 0644 dist/logs/config.xml "$root/usr/share/$name/config.xml"
install -D -m 0644 dist/icon/plugin_402x.png "$root/usr/share/$name/plugin_402x.png"
install -D -m 0644 dist/tesmar_dam.zip "$root/usr/share/$name/tesmar_dam.zip"
install -D -m 0644 packaging/debian/copyright "$root/usr/share/doc/$name/copyright"
install -D -m 0644 packaging/debian/lintian-overrides "$root/usr/share/lintian/overrides/$name"
install -d "$root/usr/share/man/man1"
gzip -9n <packaging/debian/changelog >"$root/usr/share/doc/$name/changelog.gz"
gzip -9n <packaging/$name.1 >"$root/usr/share/man/man1/$name.1.gz"

(
  cd "$work"
  install -d "debian/$name/DEBIAN"
  dpkg-shlibdeps "debian/$name/usr/lib/$name/$name"
  dpkg-gencontrol -v"$version" -P"debian/$name"
  cd "debian/$name"
  find usr -type f -exec md5sum {} + | sort -k 2 >DEBIAN/md5sums
)
dpkg-deb --root-owner-group --build "$root" "dist/${name}_${version}_amd64.deb"
