#!/usr/bin/env bash
# The Debian package: cpack builds it from this build, lintian finds neither errors nor
# warnings in it, it installs the program, its tools, data, manual pages, menu entry and
# icons and depends on the libraries they need; unpacked, the program plays the whole
# lecture and a tool works from an empty directory that stays empty, and the private drive
# C: is gone at the end. Needs lintian, desktop-file-validate, groff and netpbm
# (scripts/setup.sh installs them with the tests).
#   tests/package/package_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in lintian desktop-file-validate groff pngtopam; do
  command -v "$tool" >/dev/null || fail "$tool is missing: bash scripts/setup.sh -DQUINTOR_TESTS=ON"
done

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/out/quintor_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2 libpng16 libstdc++6 libavformat libavcodec libswresample libavutil; do
  [[ "$depends" == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
done

# No overrides: every tag at the levels error and warning fails the test.
lintian --fail-on error,warning "$deb" >"$work/lintian.txt" 2>&1 ||
  { cat "$work/lintian.txt"; fail "lintian"; }

root="$work/root"
dpkg-deb -x "$deb" "$root"
tools=(quintor quintor-win quintor-mgm quintor-chr quintor-pcx)
for file in "${tools[@]/#/usr/bin/}" usr/lib/quintor/zvk usr/share/quintor/quintor.win \
            usr/share/quintor/TRIP.CHR usr/share/quintor/250gto.pcx \
            usr/share/doc/quintor/copyright usr/share/doc/quintor/changelog.gz \
            usr/share/applications/quintor.desktop; do
  [ -f "$root/$file" ] || fail "the package lacks /$file"
done
for tool in "${tools[@]}"; do
  page="$root/usr/share/man/man1/$tool.1.gz"
  [ -f "$page" ] || fail "$tool has no manual page"
  warnings=$(gzip -dc "$page" | groff -man -Tutf8 -ww -z 2>&1) || fail "$tool.1.gz is not gzip"
  [ -z "$warnings" ] || fail "the manual page of $tool: $warnings"
done
latest=$(gzip -dc "$root/usr/share/doc/quintor/changelog.gz" | head -1)
[[ "$latest" == "quintor ($(dpkg-deb -f "$deb" Version)) "* ]] ||
  fail "the changelog's latest entry is not this version: $latest"

# The menu entry starts the installed program and names an icon the package has in every
# size a desktop asks for, square, of that size, with a transparent surround.
desktop="$root/usr/share/applications/quintor.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
grep -qx "Exec=quintor" "$desktop" || fail "the menu entry does not start quintor"
grep -qx "Icon=quintor" "$desktop" || fail "the menu entry names another icon"
# The opacity (0 to 255) of a picture's pixel at x, y (a picture without transparency is
# opaque: its mask comes as white PBM, made 255 here).
alpha_at() {
  pngtopam -alpha "$1" | pamdepth 255 2>/dev/null |
    pamcut -left "$2" -top "$3" -width 1 -height 1 | pnmnoraw | tail -1 | tr -d ' '
}
for size in 16 22 24 32 48 64 128 256; do
  icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/quintor.png"
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  [[ "$(pngtopam "$icon" | pamfile)" == *" $size by $size "* ]] ||
    fail "the ${size}x${size} icon is $(pngtopam "$icon" | pamfile)"
  [ "$(alpha_at "$icon" 0 0)" = 0 ] || fail "the ${size}x${size} icon's corner is not transparent"
  [ "$(alpha_at "$icon" $((size / 2)) $((size / 2)))" = 255 ] ||
    fail "the ${size}x${size} icon's middle is not opaque"
done

empty="$work/empty"
private_tmp="$work/tmp"
mkdir "$empty" "$private_tmp"
cd "$empty"
TMPDIR="$private_tmp" "$root/usr/bin/quintor" --headless >"$work/out.txt" 2>"$work/err.txt" ||
  { cat "$work/err.txt"; fail "the installed program did not end with 0"; }
grep -q "scene 25/25" "$work/err.txt" || fail "the lecture did not reach its last scene"
"$root/usr/bin/quintor-win" decompile "$root/usr/share/quintor/quintor.win" >"$work/lecture.txt" ||
  fail "quintor-win decompile"
[ -s "$work/lecture.txt" ] || fail "the decompiled lecture is empty"
[ -z "$(ls -A "$empty")" ] || fail "files were left in the working directory: $(ls -A "$empty")"
[ -z "$(ls -A "$private_tmp")" ] || fail "the private drive was left: $(ls -A "$private_tmp")"

# A drive of the user's choosing gets the data it lacks and keeps what it has.
drive="$work/drive"
mkdir "$drive"
echo "mine" >"$drive/TRIP.CHR"
"$root/usr/bin/quintor" --headless --drive=C:"$drive" --press=Esc@scene:1 2>/dev/null ||
  fail "the installed program on a chosen drive"
[ -f "$drive/quintor.win" ] || fail "the chosen drive did not get the lecture"
[ "$(cat "$drive/TRIP.CHR")" = "mine" ] || fail "the chosen drive's own file was replaced"
[ -z "$(ls -A "$empty")" ] || fail "files were left in the working directory"
echo "package: $(basename "$deb"), Depends: $depends"
