#!/usr/bin/env bash
# Installs the Debian packages quintor builds on (when missing) and builds everything into
# build/stage (QUINTOR_BUILD_DIR names another build directory). Extra arguments go to the
# CMake configure step. With the tests (-DQUINTOR_TESTS=ON) it also installs what they run:
# Xvfb, xdotool and the X utilities for the window tests, lintian, desktop-file-utils and
# groff for the package test; and it tries to install Chromium and emscripten, in which the
# lecture page and the lecture in a web page are tested (where they cannot be installed,
# those tests are skipped).
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(build-essential cmake pkg-config gzip libsdl2-dev libx11-dev libxext-dev libpng-dev libgif-dev
          libavformat-dev libavcodec-dev libswresample-dev libavutil-dev gifsicle
          console-data hershey-fonts-data libgtest-dev libgmock-dev libbenchmark-dev netpbm
          dpkg-dev file clang-format)
tests=false
[[ " $* " == *" -DQUINTOR_TESTS=ON "* ]] && tests=true
if $tests; then
  packages+=(xvfb xdotool x11-utils lintian desktop-file-utils groff-base)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if $tests && ! command -v chromium >/dev/null; then
  { $sudo apt-get update -qq &&
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends chromium; } ||
    echo "setup: chromium could not be installed; the lecture page's browser test will be skipped" >&2
fi
# The browser build (scripts/web.sh) and its tests, which a script of the standard library
# drives.
if $tests && ! { command -v emcmake >/dev/null && command -v python3 >/dev/null; }; then
  { $sudo apt-get update -qq &&
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
      emscripten python3; } ||
    echo "setup: emscripten could not be installed; the browser build's tests will be skipped" >&2
fi

build=${QUINTOR_BUILD_DIR:-build}
cmake -S . -B "$build" "$@"
cmake --build "$build" -j"$(nproc)"
