#!/usr/bin/env bash
# The window as a viewer uses it, under Xvfb: PgDn goes to the next scene, PgUp replays the
# run up to the previous one (the same process, started again with --start), P pauses and
# resumes, Home starts from the beginning, Esc ends the run with 0; the title says each.
# Skipped (77) without Xvfb, xdotool or xprop; under CI=true that fails instead.
#   tests/e2e/window_keys_test.sh STAGE_DIR
set -euo pipefail
stage=$(cd "$1" && pwd)
source "$(dirname "$0")/window_session.sh"
start_quintor --mute --start=scene:3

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
wait_for_quintor
[ "$code" -eq 0 ] || { cat "$work/err.txt"; fail "Esc ended the run with $code"; }
echo "window keys: next, previous (replayed), pause, resume, restart, Esc"
