#!/usr/bin/env bash
# The soak: the host line cutter and parser under libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer, the native unit tests under both sanitizers, the kill runs of the
# real program under a host that dies at random moments, the whole fault matrix of the panel's
# requests in the real window (`make test` runs one request per screen of it), and the memory
# benchmark's day of use. Prints the figures; fails on any fault.
# Expects `make dist` to have run (the Makefile's soak target sees to it).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh soak

FUZZ_RUNS=${FUZZ_RUNS:-1000000}
KILL_RUNS=${KILL_RUNS:-100}
# A fraction of the memory benchmark's cycle counts (1: the whole day of use).
MEMORY_SCALE=${MEMORY_SCALE:-1}
# Host lines are short; 256 bytes hold many lines and leave room for every chunking.
FUZZ_MAX_LEN=256

echo "=== Fuzzing the line cutter and the line parser, ${FUZZ_RUNS} inputs each"
cmake -S tests/fuzz -B build/fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/fuzz -j"$(nproc)"
for target in linesplitter hostline; do
  corpus=build/fuzz/corpus-$target
  rm -rf "$corpus" && mkdir -p "$corpus"
  build/fuzz/fuzz_$target -runs="$FUZZ_RUNS" -max_len=$FUZZ_MAX_LEN -print_final_stats=1 \
    "$corpus" "tests/fuzz/corpus/$target" >"build/fuzz/$target.log" 2>&1 ||
    { tail -40 "build/fuzz/$target.log"; echo "fuzz_$target found a fault"; exit 1; }
  echo "fuzz_$target: $(grep -E '^Done' "build/fuzz/$target.log"), no crash;" \
    "$(grep -E 'number_of_executed_units' "build/fuzz/$target.log" | tr -s ' ')"
done

echo "=== Native unit tests under AddressSanitizer and UndefinedBehaviorSanitizer"
sanitizers="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS="$sanitizers" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build/asan -j"$(nproc)"
(cd build/asan && LSAN_OPTIONS="suppressions=$PWD/../../tests/soak/lsan.supp" ctest --output-on-failure)

echo "=== Kill runs: the host killed with SIGKILL at random moments, ${KILL_RUNS} runs"
node tests/soak/killruns.mjs --runs "$KILL_RUNS"

echo "=== The fault matrix: every request of the journey against every fault"
FAULT_MATRIX=full npx vitest run --config tests/e2e/vitest.config.mjs tests/e2e/faultmatrix.test.mjs

echo "=== Memory over a day of use, cycle counts scaled by ${MEMORY_SCALE}"
# In a network namespace of its own (the sync agent's ports are fixed) with a scratch home.
MEMORY_SCALE=$MEMORY_SCALE unshare -n -- sh -c \
  'ip link set lo up && HOME=$(mktemp -d) node bench/memory.bench.mjs --scale "$MEMORY_SCALE"'
echo "Soak passed."
