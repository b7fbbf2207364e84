#!/usr/bin/env bash
# Files the program leaves behind when Esc stops it: the lecture runs headless in a scratch
# copy of the stage up to a few seconds into scene N, and the files with extension EXT it
# wrote by then (frames: noname.mgm, kadr1.mgm; music: chish.ms) are kept as
# OUT/sceneN-NAME. A scene the lecture does not reach lets the run end normally, which
# deletes those files, so it gives nothing.
#   program_files.sh STAGE OUT EXT SCENE...
set -euo pipefail
stage=$1
out=$2
ext=$3
shift 3
mkdir -p "$out"
for scene in "$@"; do
  work=$(mktemp -d)
  find "$stage" -maxdepth 1 -type f ! -perm -u+x -exec cp {} "$work"/ \;
  (cd "$work" && "$stage/quintor" --headless --mute --time-limit=3600 \
    "--press=Esc@scene:$scene+3" >/dev/null 2>&1) || true
  for file in "$work"/*."$ext"; do
    [ -e "$file" ] && cp "$file" "$out/scene$scene-$(basename "$file")"
  done
  rm -rf "$work"
done
