#!/usr/bin/env bash
# The window as a viewer uses it, under Xvfb: PgDn goes to the next scene, PgUp replays the
# run up to the previous one (the same process, started again with --start), P pauses and
# resumes, Home starts from the beginning, Esc ends the run with 0; the title says each.
# Skipped (77) without Xvfb and xdotool.
#   tests/e2e/window_keys_test.sh STAGE_DIR
set -euo pipefail
stage=$(cd "$1" && pwd)
command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v xprop >/dev/null ||
  { echo "Xvfb, xdotool or xprop missing: skipped"; exit 77; }
work=$(mktemp -d)
xvfb_pid="" quintor_pid=""
cleanup() {
  [ -n "$quintor_pid" ] && kill "$quintor_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
cp "$stage"/quintor.win "$stage"/*.CHR "$stage"/*.pcx "$work"/

export DISPLAY=:$((200 + RANDOM % 100))
Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
# The server takes its time on a busy machine: wait until it answers.
for _ in $(seq 1 500); do
  xprop -root >/dev/null 2>&1 && break
  sleep 0.02
done
(cd "$work" && exec "$stage/quintor" --mute --start=scene:3 2>"$work/err.txt") &
quintor_pid=$!

window() { xdotool search --class quintor 2>/dev/null | tail -1; }
title() { xprop -id "$(window)" _NET_WM_NAME 2>/dev/null | sed 's/^[^"]*"//; s/"$//'; }
# Waits up to five seconds for the title to contain text.
title_has() {
  for _ in $(seq 1 250); do
    [[ "$(title)" == *"$1"* ]] && return 0
    sleep 0.02
  done
  fail "the title is \"$(title)\", not with \"$1\""
}
title_lacks() {
  for _ in $(seq 1 250); do
    [[ -n "$(title)" && "$(title)" != *"$1"* ]] && return 0
    sleep 0.02
  done
  fail "the title is still \"$(title)\""
}
press() {
  xdotool windowfocus "$(window)" 2>/dev/null || true
  xdotool key "$1"
}

title_has " 3/25 "
press Next
title_has " 4/25 "
press Prior
title_has " 3/25 "
args=$(tr '\0' ' ' <"/proc/$quintor_pid/cmdline")
[[ "$args" == *"--start=scene:3"* ]] || fail "the replay was started as: $args"
press p
title_has " — paused"
press p
title_lacks " — paused"
press Home
title_lacks "/25"  # the title screen, before the first scene
args=$(tr '\0' ' ' <"/proc/$quintor_pid/cmdline")
[[ "$args" != *"--start"* ]] || fail "the restart was started as: $args"
press Escape
code=0
wait "$quintor_pid" || code=$?
quintor_pid=""
[ "$code" -eq 0 ] || { cat "$work/err.txt"; fail "Esc ended the run with $code"; }
echo "window keys: next, previous (replayed), pause, resume, restart, Esc"
