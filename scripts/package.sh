#!/usr/bin/env bash
# Builds the Debian package: a release build of its own in build-package/, then cpack.
#   scripts/package.sh            -> build-package/quintor_VERSION_ARCH.deb
# Install it with: sudo apt install ./build-package/quintor_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
QUINTOR_BUILD_DIR=build-package bash scripts/setup.sh \
  -DCMAKE_BUILD_TYPE=Release -DQUINTOR_TESTS=OFF -DQUINTOR_BENCH=OFF
cd build-package
cpack -G DEB
ls "$PWD"/quintor_*.deb
