#!/usr/bin/env bash
# Installs the Debian packages quintor builds on (when missing) and builds everything into
# build/stage (QUINTOR_BUILD_DIR names another build directory). Extra arguments go to the
# CMake configure step.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(build-essential cmake pkg-config gzip libsdl2-dev libpng-dev libgif-dev
          libavformat-dev libavcodec-dev libswresample-dev libavutil-dev gifsicle
          console-data hershey-fonts-data libgtest-dev libgmock-dev libbenchmark-dev netpbm
          dpkg-dev file)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

build=${QUINTOR_BUILD_DIR:-build}
cmake -S . -B "$build" "$@"
cmake --build "$build" -j"$(nproc)"
