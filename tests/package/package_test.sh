#!/usr/bin/env bash
# The Debian package: cpack builds it from this build, it installs the program, its tools,
# data and manual page and depends on the libraries they need; unpacked, the program plays
# the whole lecture and a tool works from an empty directory that stays empty, and the
# private drive C: is gone at the end.
#   tests/package/package_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/out/quintor_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2 libpng16 libstdc++6 libavformat libavcodec libswresample libavutil; do
  [[ "$depends" == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
for file in usr/bin/quintor usr/bin/quintor-win usr/bin/quintor-mgm usr/bin/quintor-chr \
            usr/bin/quintor-pcx usr/lib/quintor/zvk usr/share/quintor/quintor.win \
            usr/share/quintor/TRIP.CHR usr/share/quintor/250gto.pcx \
            usr/share/man/man1/quintor.1.gz; do
  [ -f "$root/$file" ] || fail "the package lacks /$file"
done
gzip -t "$root/usr/share/man/man1/quintor.1.gz" || fail "the manual page is not gzip"
if command -v groff >/dev/null; then
  warnings=$(gzip -dc "$root/usr/share/man/man1/quintor.1.gz" | groff -man -Tutf8 -ww -z 2>&1)
  [ -z "$warnings" ] || fail "the manual page: $warnings"
fi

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
