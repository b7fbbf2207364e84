#!/usr/bin/env bash
# Where and how large the window opens, under Xvfb on a 1920x1200 screen: the largest
# multiple of 640x480 that fits the usable area, centred in it (the whole screen, then a
# smaller area as a desktop's panels leave it), and --window's size; Esc ends the run with 0.
# Skipped (77) without Xvfb, xdotool or xprop; under CI=true that fails.
#   tests/e2e/window_size_test.sh STAGE_DIR
set -euo pipefail
stage=$(cd "$1" && pwd)
XVFB_SCREEN=1920x1200x24
source "$(dirname "$0")/window_session.sh"

opens_at() {
  local expected=$1
  shift
  start_quintor --mute --start=scene:2 "$@"
  title_has " 2/25 "
  sleep 0.2
  local got
  got=$(geometry)
  press Escape
  wait_for_quintor
  [ "$got" = "$expected" ] || fail "with ${*:-no options} the window is at $got, not $expected"
  [ "$code" -eq 0 ] || fail "Esc ended the run with $code"
  echo "${*:-the default}: $got"
}
opens_at "320,120 1280x960"
opens_at "560,300 800x600" --window=800x600
# A panel of 300 rows below the usable area: one multiple fits.
xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA "0, 0, 1920, 900"
opens_at "640,210 640x480"
