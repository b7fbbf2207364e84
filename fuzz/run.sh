#!/usr/bin/env bash
# Builds the fuzz targets with clang 14 into build-fuzz/ and runs one of them.
#   fuzz/run.sh TARGET [SECONDS [WORKERS]] [-- LIBFUZZER_FLAGS...]
# TARGET is mgm_dump, mgm_play, film, win, win_source, chr, pcx, ms, host_options or texts;
# SECONDS defaults to 60 and WORKERS (fuzzing processes) to 4. The corpus grows in
# build-fuzz/fuzz/corpus/TARGET from the target's seed set; inputs that find a fault land in
# build-fuzz/fuzz/findings/TARGET (copy each, named after what it does, to
# fuzz/regressions/TARGET/ once it is fixed).
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?usage: fuzz/run.sh TARGET [SECONDS [WORKERS]] [-- LIBFUZZER_FLAGS...]}
shift
seconds=60
workers=4
if [ $# -gt 0 ] && [ "$1" != "--" ]; then seconds=$1; shift; fi
if [ $# -gt 0 ] && [ "$1" != "--" ]; then workers=$1; shift; fi
[ $# -gt 0 ] && [ "$1" = "--" ] && shift

if [ ! -f build-fuzz/CMakeCache.txt ]; then
  cmake -S . -B build-fuzz -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
    -DQUINTOR_FUZZ=ON -DQUINTOR_TESTS=OFF -DQUINTOR_BENCH=OFF
fi
cmake --build build-fuzz -j8 --target "${target}_fuzzer"

out=build-fuzz/fuzz
# seeds= and max_len= of the target.
source "$out/$target.env"
corpus=$out/corpus/$target
findings=$out/findings/$target
mkdir -p "$corpus" "$findings"
# Faults, leaks, inputs slower than 10 s and inputs that need more than 2 GiB all stop the
# run; the fuzzer's own output goes to standard error, the program's is dropped.
exec "$out/${target}_fuzzer" -fork="$workers" -max_total_time="$seconds" \
  -timeout=10 -rss_limit_mb=2048 -ignore_timeouts=0 -ignore_ooms=0 -close_fd_mask=1 \
  -max_len="$max_len" -artifact_prefix="$findings/" "$@" "$corpus" "$out/seeds/$seeds"
