# The program's window under Xvfb, for the window tests (sourced by them after
# `stage=...`): a private display, the lecture's files in a scratch directory, the window's
# title, and keys sent to it. Without Xvfb, xdotool or xprop it exits with 77 (skipped), but
# under CI (CI=true) with 1: there scripts/setup.sh has installed them, and a window test
# that quietly did not run would leave the window untested.
for tool in Xvfb xdotool xprop; do
  command -v "$tool" >/dev/null && continue
  if [ "${CI:-}" = "true" ]; then
    echo "FAIL: $tool is missing (scripts/setup.sh -DQUINTOR_TESTS=ON installs it)" >&2
    exit 1
  fi
  echo "$tool is missing: skipped (scripts/setup.sh -DQUINTOR_TESTS=ON installs it)"
  exit 77
done
work=$(mktemp -d)
xvfb_pid="" quintor_pid=""
cleanup() {
  [ -n "$quintor_pid" ] && kill "$quintor_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  [ -s "$work/err.txt" ] && sed "s/^/  quintor: /" "$work/err.txt" >&2
  exit 1
}
cp "$stage"/quintor.win "$stage"/*.CHR "$stage"/*.pcx "$work"/

# The server picks a display no other server uses (tests run side by side) and names it.
# It never resets: by default it does when its last client leaves (the probe below), and a
# program connecting while it resets is turned away.
# XVFB_SCREEN chooses its size (1024x768x24).
Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1024x768x24}" -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 500); do
  [ -s "$work/display" ] && break
  sleep 0.02
done
export DISPLAY=:$(head -1 "$work/display")
# The server takes its time on a busy machine: wait until it answers.
for _ in $(seq 1 500); do
  xprop -root >/dev/null 2>&1 && break
  sleep 0.02
done
xprop -root >/dev/null 2>&1 || fail "the X server on $DISPLAY does not answer"

# Starts the program in the scratch directory with the given arguments.
start_quintor() {
  (cd "$work" && exec "$stage/quintor" "$@" 2>"$work/err.txt") &
  quintor_pid=$!
}
# Waits for the program's end; its exit code is then in $code.
wait_for_quintor() {
  code=0
  wait "$quintor_pid" || code=$?
  quintor_pid=""
}

window() { xdotool search --class quintor 2>/dev/null | tail -1; }
# The window's inside as "X,Y WxH".
geometry() {
  xwininfo -id "$(window)" 2>/dev/null |
    awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} /Width/ {w=$2} /Height/ {h=$2}
         END {print x "," y " " w "x" h}'
}
# The milliseconds until the title contains text (at most the given seconds, default 30).
ms_until_title_has() {
  local start=$(date +%s%N) limit=$(( ${2:-30} * 50 ))
  for _ in $(seq 1 "$limit"); do
    [[ "$(title)" == *"$1"* ]] && { echo $((($(date +%s%N) - start) / 1000000)); return 0; }
    sleep 0.02
  done
  fail "the title is \"$(title)\", not with \"$1\", after ${2:-30} s"
}
title() { xprop -id "$(window)" _NET_WM_NAME 2>/dev/null | sed 's/^[^"]*"//; s/"$//'; }
# Waits up to five seconds (or the given number of 20 ms steps) for the title to contain text.
title_has() {
  for _ in $(seq 1 "${2:-250}"); do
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
# Sends keys (xdotool key names) to the window, the given milliseconds apart (default 12).
press() {
  xdotool windowfocus "$(window)" 2>/dev/null || true
  xdotool key --delay "${DELAY_MS:-12}" "$@"
}
