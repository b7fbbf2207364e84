#!/usr/bin/env bash
# Sets up, builds and runs the lecture from build/stage.
#   scripts/run.sh              with a display: in a window; without one: rendered headless
#                               into build/lecture/ (the page and its video, or a GIF and a
#                               WAV where this build's recorders have no page)
#   scripts/run.sh ARGS...      quintor ARGS..., e.g. --headless --record=lecture.gif
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/setup.sh -DQUINTOR_TESTS=OFF -DQUINTOR_BENCH=OFF
cd build/stage
if [ $# -gt 0 ] || [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec ./quintor "$@"
fi

out=$root/build/lecture
mkdir -p "$out"
help=$(./quintor --help)
args=(--headless)
if [[ "$help" == *"FILE.html"* ]]; then
  args+=(--record="$out/lecture.html")
  [[ "$help" == *"--subtitles="* ]] && args+=(--subtitles="$out/lecture")
  open_it="the page: xdg-open $out/lecture.html (or open it in any web browser)"
elif [[ "$help" == *".webm"* ]]; then
  args+=(--record="$out/lecture.webm")
  [[ "$help" == *"--subtitles="* ]] && args+=(--subtitles="$out/lecture")
  open_it="the video: xdg-open $out/lecture.webm (a web browser, mpv or vlc play it)"
else
  args+=(--record="$out/lecture.gif" --audio="$out/lecture.wav")
  open_it="the picture: xdg-open $out/lecture.gif (a web browser plays it);
  the sound: xdg-open $out/lecture.wav (any audio player, e.g. aplay)"
fi
echo "No display: rendering the lecture headless into build/lecture/ ..."
./quintor "${args[@]}"
echo
echo "The lecture is in $out:"
ls -1 "$out" | sed 's/^/  /'
echo "Open $open_it"
