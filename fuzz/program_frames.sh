#!/usr/bin/env bash
# Frames the program leaves behind when Esc stops it: the lecture runs headless in a scratch
# copy of the stage up to a few seconds into scene N, and the .mgm files it wrote by then
# (noname.mgm, kadr1.mgm) are kept as OUT/sceneN-NAME. A scene the lecture does not reach
# lets the run end normally, which deletes its frames, so it gives nothing.
#   program_frames.sh STAGE OUT
set -euo pipefail
stage=$1
out=$2
mkdir -p "$out"
for scene in 2 5 10 15 20 25; do
  work=$(mktemp -d)
  find "$stage" -maxdepth 1 -type f ! -perm -u+x -exec cp {} "$work"/ \;
  (cd "$work" && "$stage/quintor" --headless --mute --time-limit=3600 \
    "--press=Esc@scene:$scene+3" >/dev/null 2>&1) || true
  for frame in "$work"/*.mgm; do
    [ -e "$frame" ] && cp "$frame" "$out/scene$scene-$(basename "$frame")"
  done
  rm -rf "$work"
done
