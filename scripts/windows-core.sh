#!/usr/bin/env bash
# Cross-builds the Qt-free layers and their tests for 64-bit Windows with MinGW-w64 (the preset
# windows-core) and runs the test programs under Wine. Installs, only when missing, what that
# needs; where Wine cannot start, the build still runs and the tests are skipped with a message.
# scripts/windows.sh builds and tests the whole program, these layers included.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/windows-wspolne.sh
rownolegle=${ROWNOLEGLE:-2}

doinstaluj cmake make dpkg-dev g++-mingw-w64-x86-64-posix googletest wine64
zrodla_expat

cmake --preset windows-core
cmake --build --preset windows-core -j"$rownolegle"

przygotuj_wine
if [ -z "$wine" ]; then
  echo "POMINIĘTO: Wine nie uruchamia programów Windows na tej maszynie;" \
    "testy z build/windows-core nie zostały wykonane." >&2
  exit 0
fi
ctest --preset windows-core -j"$rownolegle"
