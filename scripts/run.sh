#!/usr/bin/env bash
# Sets up, builds and runs the lecture from build/stage. Arguments go to quintor, e.g.
#   scripts/run.sh                 in a window
#   scripts/run.sh --headless --record=lecture.gif --audio=lecture.wav
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh -DQUINTOR_TESTS=OFF -DQUINTOR_BENCH=OFF
cd build/stage
exec ./quintor "$@"
