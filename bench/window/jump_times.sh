#!/usr/bin/env bash
# How soon the window shows the new picture after the viewer's jumps, under Xvfb: PgUp back
# to every scene (replayed in the process from the lecture's start up to it), PgUp to the
# start of the last scene, Home, and PgDn to every scene. Each key is pressed with the
# lecture paused and still, and timed by jump_latency to the first change of the window's
# top left part, where the new picture comes with the scene's name over it.
#   bench/window/jump_times.sh [BUILD_DIR]
# Goals: every PgUp and Home within 100 ms, every PgDn within 20 ms.
set -euo pipefail
build=${1:-build}
stage=$(cd "$build/stage" && pwd)
watcher=$(cd "$build/bench" && pwd)/jump_latency
command -v Xvfb >/dev/null || { echo "Xvfb is not installed (apt-get install xvfb)" >&2; exit 2; }
command -v xdotool >/dev/null || { echo "xdotool is not installed" >&2; exit 2; }
[ -x "$watcher" ] || { echo "$watcher is not built (cmake --build $build)" >&2; exit 2; }

work=$(mktemp -d)
xvfb_pid="" quintor_pid=""
cleanup() {
  [ -n "$quintor_pid" ] && kill "$quintor_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cp "$stage"/quintor.win "$stage"/*.CHR "$stage"/*.pcx "$work"/

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 500); do [ -s "$work/display" ] && break; sleep 0.02; done
export DISPLAY=:$(head -1 "$work/display")
for _ in $(seq 1 500); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.02; done

(cd "$work" && exec "$stage/quintor" --mute --start=scene:1 2>"$work/err.txt") &
quintor_pid=$!
window=""
for _ in $(seq 1 250); do
  window=$(xdotool search --class quintor 2>/dev/null | tail -1) && [ -n "$window" ] && break
  sleep 0.02
done
[ -n "$window" ] || { echo "no window" >&2; exit 1; }
title() { xprop -id "$window" _NET_WM_NAME 2>/dev/null; }
at_scene() {  # waits for scene $1 in the title
  for _ in $(seq 1 500); do [[ "$(title)" == *" $1/25 "* ]] && return 0; sleep 0.02; done
  echo "scene $1 did not come: $(title)" >&2
  exit 1
}
key() { xdotool key --window "$window" "$1"; }
# Paused and still (the last message gone), then the key, timed.
timed() {
  key p
  sleep 1.7
  "$watcher" "$window" "$1"
}

up=() down=()
at_scene 1
for n in $(seq 2 25); do
  key Next
  at_scene "$n"
  ms=$(timed Prior)  # within the scene's first 2 s: back to the scene before
  at_scene $((n - 1))
  up+=("$ms")
  echo "PgUp from scene $n to scene $((n - 1)): $ms ms"
  ms=$(timed Next)
  at_scene "$n"
  down+=("$ms")
  echo "PgDn from scene $((n - 1)) to scene $n: $ms ms"
done
sleep 2.5
ms=$(timed Prior)  # later: the start of the scene playing
up+=("$ms")
echo "PgUp to the start of scene 25: $ms ms"
ms=$(timed Home)
up+=("$ms")
echo "Home: $ms ms"

printf '%s\n' "${up[@]}" | sort -n | awk -v goal=100 '{ all[NR] = $1 } END {
  printf "PgUp and Home: median %.1f ms, longest %.1f ms (goal %d ms)\n", all[int((NR + 1) / 2)], all[NR], goal
  exit (all[NR] <= goal) ? 0 : 1 }' || failed=1
printf '%s\n' "${down[@]}" | sort -n | awk -v goal=20 '{ all[NR] = $1 } END {
  printf "PgDn: median %.1f ms, longest %.1f ms (goal %d ms)\n", all[int((NR + 1) / 2)], all[NR], goal
  exit (all[NR] <= goal) ? 0 : 1 }' || failed=1
exit "${failed:-0}"
