#!/usr/bin/env bash
# What the window costs a viewer's machine, under Xvfb: how long after its start the window
# shows its first picture (median of several starts), the share of one core the lecture
# takes while it plays, how often the process wakes while paused, and the memory it holds
# at several sizes, full screen on a 4K display among them (with a window manager, which
# full screen needs: openbox when installed).
#   bench/window/window_cost.sh [BUILD_DIR] [SECONDS] [-- program arguments, e.g. --start=scene:6]
# Goals: first picture within 100 ms, at most 1 % of a core while playing, at most 2
# wake-ups a second while paused, at most 40 MB resident at any size.
set -euo pipefail
build=${1:-build}
seconds=${2:-60}
[ $# -gt 0 ] && shift
[ $# -gt 0 ] && shift
[ "${1:-}" = "--" ] && shift
stage=$(cd "$build/stage" && pwd)
watcher=$(cd "$build/bench" && pwd)/first_picture
command -v Xvfb >/dev/null || { echo "Xvfb is not installed (apt-get install xvfb)" >&2; exit 2; }
command -v xdotool >/dev/null || { echo "xdotool is not installed" >&2; exit 2; }
[ -x "$watcher" ] || { echo "$watcher is not built (cmake --build $build)" >&2; exit 2; }

work=$(mktemp -d)
pids=()
quintor_pid=""
cleanup() {
  [ -n "$quintor_pid" ] && kill "$quintor_pid" 2>/dev/null || true
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
cp "$stage"/quintor.win "$stage"/*.CHR "$work"/
cp "$stage"/*.pcx "$work"/ 2>/dev/null || true

# An X server of the given screen that never resets; its display goes to $DISPLAY.
start_xvfb() {
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 1 500); do [ -s "$work/display" ] && break; sleep 0.02; done
  export DISPLAY=:$(head -1 "$work/display")
  for _ in $(seq 1 500); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.02; done
}
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# Context switches of all the process's threads: each is a wake-up or a preemption.
switches() { cat /proc/"$1"/task/*/status | awk '/ctxt_switches/ { s += $2 } END { print s }'; }
peak_mb() { awk '/VmHWM/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }
quintor_window() { xdotool search --class quintor 2>/dev/null | tail -1; }
# Starts the program in a window of the given options, lets it play a few seconds and
# prints its peak resident memory in MB.
memory_at() {
  (cd "$work" && exec "$stage/quintor" --mute --start=scene:9 "$@" 2>/dev/null) &
  quintor_pid=$!
  sleep 6
  peak_mb "$quintor_pid"
  kill "$quintor_pid"
  wait "$quintor_pid" 2>/dev/null || true
  quintor_pid=""
}

start_xvfb 1280x1024x24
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
threads=$(awk '/Threads/ { print $2 }' "/proc/$quintor_pid/status")
xdotool key --window "$(quintor_window)" p
sleep 1
paused_before=$(switches "$quintor_pid")
sleep 10
paused_after=$(switches "$quintor_pid")
rss=$(peak_mb "$quintor_pid")
kill "$quintor_pid"
wait "$quintor_pid" 2>/dev/null || true
quintor_pid=""

sizes=("1280x960 (the first size on 1280x1024): $rss")
sizes+=("640x480: $(memory_at --window=640x480)")
sizes+=("2560x1920: $(memory_at --window=2560x1920)")
if command -v openbox >/dev/null; then
  start_xvfb 3840x2160x24
  openbox >/dev/null 2>&1 &
  pids+=($!)
  sleep 1
  sizes+=("3840x2160 full screen: $(memory_at --fullscreen)")
else
  echo "(openbox is not installed: 4K full screen not measured; apt-get install openbox)"
fi

printf '%s\n' "${sizes[@]}" >"$work/sizes"
awk -v f="$first" -v all="${firsts[*]}" -v t=$((after - before)) -v hz="$hz" -v s="$seconds" \
    -v wakes=$((paused_after - paused_before)) -v threads="$threads" -v sizes="$work/sizes" 'BEGIN {
  cpu = 100 * t / hz / s
  printf "first picture:  %.1f ms (median of %s)\n", f, all
  printf "cpu while playing: %.2f %% of a core over %d s, threads: %d\n", cpu, s, threads
  printf "paused: %.1f wake-ups a second over 10 s\n", wakes / 10
  worst = 0
  while ((getline line < sizes) > 0) {
    printf "resident (peak) at %s MB\n", line
    n = split(line, part, ": ")
    if (part[n] + 0 > worst) worst = part[n] + 0
  }
  exit (f <= 100 && cpu <= 1 && wakes / 10 <= 2 && worst <= 40) ? 0 : 1
}'
