#!/usr/bin/env bash
# The Qt-free libraries and their tests under AddressSanitizer and UndefinedBehaviorSanitizer,
# then each fuzz target for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
rownolegle=${ROWNOLEGLE:-2}
flagi="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B build/sanitizers -DCMAKE_BUILD_TYPE=Debug -DTRASOGRAF_WERROR=ON \
  -DTRASOGRAF_CORE_ONLY=ON -DCMAKE_CXX_COMPILER=clang++ -DTRASOGRAF_FUZZ=ON \
  -DCMAKE_CXX_FLAGS="$flagi" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
cmake --build build/sanitizers -j"$rownolegle"
ctest --test-dir build/sanitizers --output-on-failure -j"$rownolegle"

for cel in build/sanitizers/tests/fuzz/fuzz_*; do
  [ -x "$cel" ] || continue
  echo "== $(basename "$cel")"
  "$cel" -max_total_time="${CZAS_FUZZ:-30}" -print_final_stats=0 >/dev/null 2>&1 \
    || { echo "fuzz target $cel failed"; "$cel" -runs=0 || true; exit 1; }
done
