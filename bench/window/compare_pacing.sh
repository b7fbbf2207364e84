#!/usr/bin/env bash
# Plays the whole lecture twice, headless on the virtual clock and in a window under Xvfb on
# the real clock, and compares how much machine time each run took. Both runs record the
# speaker as WAV, which covers the run's clock from its start to its end, so the file's
# length is the run's duration. Exits non-zero when the two differ by more than 0.5 %.
#   bench/window/compare_pacing.sh [BUILD_DIR] [-- program arguments, e.g. 30 1000]
set -euo pipefail
build=${1:-build}
[ $# -gt 0 ] && shift
[ "${1:-}" = "--" ] && shift
stage=$(cd "$build/stage" && pwd)
command -v Xvfb >/dev/null || { echo "Xvfb is not installed (apt-get install xvfb)" >&2; exit 2; }

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cp "$stage"/quintor.win "$stage"/*.CHR "$work"/
cp "$stage"/*.pcx "$work"/ 2>/dev/null || true

seconds_of() {  # the duration a 44100 Hz mono 16-bit WAV file holds
  local bytes
  bytes=$(stat -c %s "$1")
  awk -v b="$bytes" 'BEGIN { printf "%.3f", (b - 44) / 88200 }'
}

(cd "$work" && "$stage/quintor" --headless --audio=headless.wav "$@" 2>/dev/null)

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb_pid=$!
sleep 1
start=$(date +%s.%N)
(cd "$work" && DISPLAY=$display "$stage/quintor" --mute --audio=window.wav "$@" 2>/dev/null)
end=$(date +%s.%N)

headless=$(seconds_of "$work/headless.wav")
window=$(seconds_of "$work/window.wav")
awk -v h="$headless" -v w="$window" -v start="$start" -v end="$end" 'BEGIN {
  d = 100 * (w - h) / h
  printf "machine time headless: %.3f s\n", h
  printf "machine time window:   %.3f s (wall %.3f s)\n", w, end - start
  printf "difference:            %+.2f %%\n", d
  exit (d <= 0.5 && d >= -0.5) ? 0 : 1
}'
