#!/usr/bin/env bash
# The whole program and every test (windows and end-to-end ones included, offscreen) under
# clang's AddressSanitizer and UndefinedBehaviorSanitizer, then each fuzz target for a bounded
# time from its seeds in tests/fuzz/corpus/, with its final coverage printed.
# GCC 12's vptr check misfires on a nested lambda that captures this; clang's does not.
set -euo pipefail
cd "$(dirname "$0")/.."
rownolegle=${ROWNOLEGLE:-2}
czas=${CZAS_FUZZ:-30}
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"
# -O1 keeps the instrumented tests fast enough; every report stops the program.
flagi="-O1 -g -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_stack_use_after_return=1:strict_string_checks=1:suppressions=$PWD/scripts/asan.supp}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp:print_suppressions=0}
cmake -S . -B build/sanitizers -DCMAKE_BUILD_TYPE=Debug -DTRASOGRAF_WERROR=ON \
  -DTRASOGRAF_CORE_ONLY=OFF -DCMAKE_CXX_COMPILER=clang++ -DTRASOGRAF_FUZZ=ON \
  -DCMAKE_CXX_FLAGS="$flagi" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
cmake --build build/sanitizers -j"$rownolegle"
ctest --test-dir build/sanitizers --output-on-failure -j"$rownolegle"

# One fuzz target: new inputs go to a working folder of the build, the seeds stay as they are.
fuzz() {
  local cel=$1 nazwa wynik
  nazwa=$(basename "$cel")
  if [ ! -d "tests/fuzz/corpus/$nazwa" ]; then
    echo "== $nazwa has no seeds in tests/fuzz/corpus/$nazwa/"
    return 1
  fi
  mkdir -p "build/sanitizers/corpus/$nazwa"
  wynik=$(mktemp)
  if ! "$cel" -max_total_time="$czas" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="build/sanitizers/$nazwa-" \
    "build/sanitizers/corpus/$nazwa" "tests/fuzz/corpus/$nazwa" >"$wynik" 2>&1; then
    echo "== $nazwa failed"
    tail -n 60 "$wynik"
    rm -f "$wynik"
    return 1
  fi
  # The last status line: "#N DONE cov: C ft: F corp: K/S ..."
  echo "== $nazwa: $(grep -E '^#[0-9]+[[:space:]]+DONE' "$wynik" | tail -n 1 |
    sed -E 's/^#([0-9]+)[[:space:]]+DONE[[:space:]]+(cov: [0-9]+ ft: [0-9]+ corp: [^ ]+).*/\2 after \1 runs/')"
  rm -f "$wynik"
}
export -f fuzz
export czas
find build/sanitizers/tests/fuzz -maxdepth 1 -name 'fuzz_*' -type f -executable | sort |
  xargs -P "$rownolegle" -I{} bash -c 'fuzz {}'
