#!/usr/bin/env bash
# Plays the whole lecture headless with every kind of output (GIF, MP4, WebM, lecture page,
# WAV, subtitles, a screenshot at the start of each scene and 5 s into it), once from the
# start and once from scene 12, and prints a SHA-256 line for each file the runs made or
# left on their drive (for WebM files: their packets and streams), with their exit codes and
# messages. Two builds that show the same lecture print the same lines:
#   scripts/run-digest.sh BUILD_A > a.txt; scripts/run-digest.sh BUILD_B > b.txt; diff a.txt b.txt
# Set QUINTOR_DIGEST_KEEP=DIR to keep the files in DIR.
set -euo pipefail
command -v ffmpeg >/dev/null || { echo "run-digest: needs ffmpeg (apt-get install ffmpeg)" >&2; exit 1; }
build=$(cd "${1:-build}" && pwd)
stage=$build/stage
work=${QUINTOR_DIGEST_KEEP:-$(mktemp -d)}
[ -n "${QUINTOR_DIGEST_KEEP:-}" ] || trap 'rm -rf "$work"' EXIT
mkdir -p "$work"

# One run on a drive of its own holding the lecture's data; NAME/out gets the outputs.
play() {
  local name=$1 first=$2
  shift 2
  local drive=$work/$name/drive out=$work/$name/out
  rm -rf "$work/$name"
  mkdir -p "$drive" "$out"
  cp "$stage"/quintor.win "$stage"/*.CHR "$stage"/*.pcx "$stage"/chapters.txt \
    "$stage"/quintor.en.txt "$drive"/
  local shots=()
  for n in $(seq "$first" 25); do
    shots+=("--screenshot=scene:$n:$out/scene$n.png" "--screenshot=scene:$n+5:$out/scene$n+5.png")
  done
  local code=0
  (cd "$drive" && "$stage/quintor" --headless "$@" --record="$out/run.gif" \
    --record="$out/run.mp4" --record="$out/run.webm" --record="$out/page.html" \
    --audio="$out/run.wav" --subtitles="$out/run" "${shots[@]}" \
    >"$work/$name/stdout" 2>"$work/$name/stderr") || code=$?
  echo "$name exit $code"
  sed "s|$work|WORK|g; s/^/$name stderr: /" "$work/$name/stderr"
  (cd "$work/$name" && find . -type f ! -name stderr ! -name '*.webm' -print0 | sort -z |
    xargs -0 sha256sum | sed "s|^|$name |")
  local webm
  for webm in "$out"/*.webm; do webm_digest "$webm" | sed "s|^|$name ${webm#"$work/$name/"} |"; done
}

# A WebM file holds the moment it was written and a random segment id, so its packets,
# streams and chapters are compared instead of its bytes.
webm_digest() {
  ffmpeg -v error -i "$1" -map 0 -c copy -f framemd5 - | grep -v '^#' | sha256sum | sed 's/-$/packets/'
  ffprobe -v error -show_streams -show_chapters "$1" | sha256sum | sed 's/-$/streams/'
}

play whole 1
play from12 12 --start=scene:12
