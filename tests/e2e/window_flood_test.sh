#!/usr/bin/env bash
# A thousand keys a second typed into the window under Xvfb: the lecture's own keys
# (+ - Space S) and keys it has no use for. The lecture goes on to later scenes by itself,
# the window still answers its keys, and SIGTERM then ends the run with 143 and a complete
# recording. Skipped (77) without Xvfb, xdotool or xprop; under CI=true that fails.
#   tests/e2e/window_flood_test.sh STAGE_DIR
set -euo pipefail
stage=$(cd "$1" && pwd)
source "$(dirname "$0")/window_session.sh"
start_quintor --mute --record="$work/run.gif" --start=scene:3 1 1

title_has " 3/25 "
keys=()
for _ in $(seq 1 100); do
  keys+=(plus minus space s a Return Up F2 Tab x)
done
started=$(date +%s%N)
DELAY_MS=0 press "${keys[@]}"
echo "typed ${#keys[@]} keys in $((($(date +%s%N) - started) / 1000000)) ms"
kill -0 "$quintor_pid" 2>/dev/null || { cat "$work/err.txt"; fail "the run ended under the keys"; }
title_has " 6/25 " 1500  # the lecture went on by itself
press Next
title_has " 7/25 "
kill -TERM "$quintor_pid"
wait_for_quintor
[ "$code" -eq 143 ] || { cat "$work/err.txt"; fail "SIGTERM ended the run with $code"; }
[ -s "$work/run.gif" ] || fail "no recording"
! ls "$work"/*.part >/dev/null 2>&1 || fail "a temporary file was left"
if command -v ffprobe >/dev/null; then
  errors=$(ffprobe -v error -count_frames -show_entries stream=nb_read_frames "$work/run.gif" 2>&1 >/dev/null)
  [ -z "$errors" ] || fail "the recording does not read back: $errors"
fi
echo "window flood: the lecture went on, answered PgDn, and SIGTERM ended it with 143"
