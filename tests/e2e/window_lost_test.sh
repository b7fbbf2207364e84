#!/usr/bin/env bash
# A window lost while the lecture plays, under Xvfb: its client killed (xkill, which closes
# the connection to the X server) or the window destroyed by another program. The run ends
# as a close of the window ends it: the recordings complete, no temporary file left, a
# message in words, exit code 69. Skipped (77) without Xvfb, xdotool or xprop; under
# CI=true that fails.
#   tests/e2e/window_lost_test.sh STAGE_DIR DESTROY_WINDOW_PROGRAM
set -euo pipefail
stage=$(cd "$1" && pwd)
destroy_window=$2
source "$(dirname "$0")/window_session.sh"
command -v xkill >/dev/null || fail "xkill is missing (x11-utils)"

for how in xkill destroy; do
  rm -f "$work"/run.*
  start_quintor --mute --start=scene:3 --record="$work/run.gif" --audio="$work/run.wav"
  title_has " 3/25 "
  sleep 0.5
  if [ "$how" = xkill ]; then
    xkill -id "$(window)" >/dev/null
  else
    "$destroy_window" "$(window)"
  fi
  wait_for_quintor
  [ "$code" -eq 69 ] || fail "$how: the run ended with $code"
  grep -q "the window is gone: .*; the run ended as a close of the window ends it" \
    "$work/err.txt" || fail "$how: no message in words"
  ! grep -q "X Error\|XIO" "$work/err.txt" || fail "$how: Xlib's own message"
  [ -s "$work/run.gif" ] && [ -s "$work/run.wav" ] || fail "$how: a recording is missing"
  ! ls -a "$work" | grep -q '\.part$' || fail "$how: a temporary file was left"
  echo "$how: $(sed 's/^quintor: //' "$work/err.txt")"
done
