#!/bin/sh
# Draws the plugin and panel icons (our own artwork: a teal tile with a stacked-asset mark) at the
# sizes the plugin manifest names. Run once by hand; the PNGs are committed.
set -eu
out=resources/plugin/icons
mkdir -p "$out"
master=$(mktemp --suffix=.png)
trap 'rm -f "$master"' EXIT
convert -size 352x352 xc:none \
  -fill '#1f8a8a' -draw 'roundrectangle 16,16 336,336 64,64' \
  -fill 'rgba(255,255,255,0.55)' -draw 'roundrectangle 96,80 288,208 20,20' \
  -fill 'rgba(255,255,255,0.8)' -draw 'roundrectangle 80,120 272,248 20,20' \
  -fill white -draw 'roundrectangle 64,160 256,288 20,20' \
  -fill '#1f8a8a' -draw 'polygon 104,264 152,200 184,240 204,216 236,264' \
  "$master"
icon() { convert "$master" -resize "$1x$1" -depth 8 -define png:color-type=6 "$out/$2"; }
icon 44 plugin.png
icon 44 plugin@1x.png
icon 44 icon_D@2x.png
icon 88 plugin@2x.png
icon 22 icon_D.png
icon 32 icon_N.png
icon 64 icon_N@2x.png
