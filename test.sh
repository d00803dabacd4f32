#!/usr/bin/env bash
# Builds Trasograf with warnings as errors and runs every test.
# With CI=true it also runs every test under clang's AddressSanitizer and UBSan, fuzzes, and
# cross-builds the whole program for Windows, runs its tests under Wine and leaves its
# installer in build/windows/.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh

rownolegle=${ROWNOLEGLE:-2}
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"

# The sources as the repository's .clang-format lays them out.
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRASOGRAF_WERROR=ON -DTRASOGRAF_BENCH=ON
cmake --build build/release -j"$rownolegle"
ctest --test-dir build/release --output-on-failure --timeout 300 -j"$rownolegle"

if [ "${CI:-}" = "true" ]; then
  scripts/sanitizers.sh
  scripts/windows.sh
fi
