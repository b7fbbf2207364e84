#!/usr/bin/env bash
# Draws the program's icon from its own title screen: the program renders the title
# headless, the logo (the cubes in their ellipse at the top left) is cut out and scaled
# with netpbm into the desktop's hicolor sizes, the title's background made transparent.
#   tools/icon/make_icons.sh STAGE_DIR OUT_DIR SIZE...   -> OUT_DIR/SIZExSIZE/quintor.png
set -euo pipefail
stage=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$stage"/quintor.win "$stage"/*.CHR "$stage"/*.pcx "$work"/
# Two seconds in, the title is complete and no caption covers the logo yet.
(cd "$work" && "$stage/quintor" --headless --screenshot=2:title.png --press=Esc@2.5 2>/dev/null) ||
  { echo "make_icons: the title screen could not be rendered" >&2; exit 1; }

# The logo spans x 8..88 and y 6..68 of the 640x350 screen, whose pixels are shown 1.37
# times as tall as wide: 90 columns by 66 rows is a square around it on the screen.
pngtopnm "$work/title.png" | pamcut -left 3 -top 4 -width 90 -height 66 >"$work/logo.ppm"
# The olive of the title's background becomes transparent (black in the mask).
ppmcolormask -color=rgb:aa/aa/55 "$work/logo.ppm" >"$work/mask.pbm"
for size in "$@"; do
  mkdir -p "$out/${size}x${size}"
  pamscale -xsize "$size" -ysize "$size" "$work/logo.ppm" >"$work/logo-$size.ppm"
  pamscale -xsize "$size" -ysize "$size" "$work/mask.pbm" 2>/dev/null >"$work/mask-$size.pgm"
  pnmtopng -compression=9 -alpha="$work/mask-$size.pgm" "$work/logo-$size.ppm" \
    >"$out/${size}x${size}/quintor.png"
done
