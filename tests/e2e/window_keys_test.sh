#!/usr/bin/env bash
# The window as a viewer uses it, under Xvfb: PgDn goes to the next scene; PgUp goes to the
# scene before within a scene's first 2 s and else to the start of the scene playing,
# replayed in the same process with the same window, which keeps the size and place the
# viewer gave it, and with the speed the viewer set; P pauses and resumes; F12 saves the
# picture in the pictures folder; Home starts from the beginning; paused, SIGTERM ends the
# run with 143.
# The title says each. Skipped (77) without Xvfb, xdotool or xprop; under CI=true that fails.
#   tests/e2e/window_keys_test.sh STAGE_DIR
set -euo pipefail
stage=$(cd "$1" && pwd)
source "$(dirname "$0")/window_session.sh"
# The pictures folder, as xdg-user-dirs names it.
export HOME="$work/home"
mkdir -p "$HOME/.config" "$HOME/Pics"
echo 'XDG_PICTURES_DIR="$HOME/Pics"' >"$HOME/.config/user-dirs.dirs"
start_quintor --mute --start=scene:3

title_has " 3/25 "
the_window=$(window)
args=$(tr '\0' ' ' <"/proc/$quintor_pid/cmdline")
xdotool windowsize "$the_window" 800 600 windowmove "$the_window" 30 40
sleep 0.3
placed=$(geometry)
press Next
title_has " 4/25 "
press Prior  # within the scene's first 2 s: the scene before
title_has " 3/25 "
sleep 2.5
press Prior  # later: the start of the scene playing
sleep 1
[[ "$(title)" == *" 3/25 "* ]] || fail "PgUp 2.5 s into scene 3 went to \"$(title)\""
# Replayed in this process: the same window, where the viewer put it, the same name.
[ "$(window)" = "$the_window" ] || fail "the window was made anew"
[ "$(geometry)" = "$placed" ] || fail "the window is at $(geometry), not at $placed"
[ "$(tr '\0' ' ' <"/proc/$quintor_pid/cmdline")" = "$args" ] || fail "the process was started anew"
[ "$(ps -o comm= -p "$quintor_pid")" = "quintor" ] || fail "the process is called $(ps -o comm= -p "$quintor_pid")"

# Eight times as fast (+ three times), then the start of scene 3 again: it plays at that
# speed, in a few seconds instead of a minute.
press plus plus plus
sleep 2.2
press Prior
ms=$(ms_until_title_has " 4/25 " 20)
echo "scene 3 replayed at eight times the speed in $ms ms"

press p
title_has " — paused"
press F12
for _ in $(seq 1 100); do
  ls "$HOME/Pics"/quintor-scene04-*.png >/dev/null 2>&1 && break
  sleep 0.05
done
ls "$HOME/Pics"/quintor-scene04-*.png >/dev/null 2>&1 || fail "F12 saved no picture in $HOME/Pics"
grep -q "the picture is saved as $HOME/Pics/quintor-scene04-" "$work/err.txt" ||
  fail "F12 did not say where the picture went"
press p
title_lacks " — paused"
press Home
title_lacks "/25"  # the title screen, before the first scene
[ "$(window)" = "$the_window" ] || fail "Home made the window anew"
# Paused, the process sleeps until something comes: a stop signal ends the run at once.
press p
title_has " — paused"
kill -TERM "$quintor_pid"
wait_for_quintor
[ "$code" -eq 143 ] || { cat "$work/err.txt"; fail "SIGTERM while paused ended the run with $code"; }
echo "window keys: next, previous and the scene's start replayed in the process with the"
echo "window where it was and the speed set, pause, a picture, restart, SIGTERM while paused"
