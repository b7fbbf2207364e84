#!/usr/bin/env bash
# Sets up and builds (warnings are errors under CI), builds the lecture for the browser,
# checks that every tracked C++ source is laid out as .clang-format says, runs the whole test
# suite, then builds it again with AddressSanitizer (LeakSanitizer included) and
# UndefinedBehaviorSanitizer in build-sanitize/ and runs it there: any memory fault, leak or
# undefined behaviour fails it (but for the system libraries' leaks listed in
# scripts/lsan_suppressions.txt).
set -euo pipefail
cd "$(dirname "$0")/.."
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
bash scripts/setup.sh -DQUINTOR_TESTS=ON -DQUINTOR_BENCH=ON -DQUINTOR_WERROR=$werror
# The lecture in a web page, which the suite tries in Chromium.
if command -v emcmake >/dev/null; then
  bash scripts/web.sh --build-only
else
  echo "test: emscripten is not installed: the lecture in a web page is not built or tried" >&2
fi
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
(cd build && ctest --output-on-failure -j"$(nproc)" --timeout 300)

cmake -S . -B build-sanitize -DQUINTOR_SANITIZE=ON -DQUINTOR_TESTS=ON -DQUINTOR_BENCH=OFF \
  -DQUINTOR_WERROR=$werror
cmake --build build-sanitize -j"$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan_suppressions.txt:print_suppressions=0
cd build-sanitize
ctest --output-on-failure -j"$(nproc)" --timeout 300
