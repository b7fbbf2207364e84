#!/usr/bin/env bash
# Sets up, builds (warnings are errors under CI) and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
bash scripts/setup.sh -DQUINTOR_TESTS=ON -DQUINTOR_BENCH=ON -DQUINTOR_WERROR=$werror
cd build
ctest --output-on-failure -j"$(nproc)" --timeout 300
