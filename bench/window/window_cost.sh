#!/usr/bin/env bash
# What the window costs a viewer's machine, under Xvfb: how long after its start the window
# shows its first picture (median of several starts), the share of one core the lecture
# takes while it plays, and the memory and threads it holds.
#   bench/window/window_cost.sh [BUILD_DIR] [SECONDS] [-- program arguments, e.g. --start=scene:6]
# Goals: first picture within 100 ms, at most 2 % of a core, under 40 MB resident.
set -euo pipefail
build=${1:-build}
seconds=${2:-60}
[ $# -gt 0 ] && shift
[ $# -gt 0 ] && shift
[ "${1:-}" = "--" ] && shift
stage=$(cd "$build/stage" && pwd)
watcher=$(cd "$build/bench" && pwd)/first_picture
command -v Xvfb >/dev/null || { echo "Xvfb is not installed (apt-get install xvfb)" >&2; exit 2; }
[ -x "$watcher" ] || { echo "$watcher is not built (cmake --build $build)" >&2; exit 2; }

work=$(mktemp -d)
xvfb_pid=""
quintor_pid=""
cleanup() {
  [ -n "$quintor_pid" ] && kill "$quintor_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cp "$stage"/quintor.win "$stage"/*.CHR "$work"/
cp "$stage"/*.pcx "$work"/ 2>/dev/null || true

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
sleep 1
export DISPLAY=$display

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# The first picture, five times; the last start stays to be measured while it plays.
firsts=()
for run in 1 2 3 4 5; do
  read -r ms quintor_pid < <(cd "$work" && "$watcher" quintor "$stage/quintor" --mute "$@" 2>/dev/null)
  firsts+=("$ms")
  if [ "$run" -lt 5 ]; then
    kill "$quintor_pid"
    wait "$quintor_pid" 2>/dev/null || true
    quintor_pid=""
  fi
done
first=$(printf '%s\n' "${firsts[@]}" | sort -n | sed -n 3p)

hz=$(getconf CLK_TCK)
before=$(cpu_ticks "$quintor_pid")
sleep "$seconds"
after=$(cpu_ticks "$quintor_pid")
rss=$(awk '/VmHWM/ { print $2 }' "/proc/$quintor_pid/status")
threads=$(awk '/Threads/ { print $2 }' "/proc/$quintor_pid/status")
awk -v f="$first" -v all="${firsts[*]}" -v t=$((after - before)) -v hz="$hz" -v s="$seconds" \
    -v rss="$rss" -v threads="$threads" 'BEGIN {
  cpu = 100 * t / hz / s
  printf "first picture:  %.1f ms (median of %s)\n", f, all
  printf "cpu while playing: %.2f %% of a core over %d s\n", cpu, s
  printf "resident (peak): %.1f MB, threads: %d\n", rss / 1024, threads
  exit (f <= 100 && cpu <= 2 && rss < 40 * 1024) ? 0 : 1
}'
