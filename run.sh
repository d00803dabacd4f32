#!/usr/bin/env bash
# Builds Trasograf and starts it in a working folder of its own.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/release -j"${ROWNOLEGLE:-2}" --target trasograf
katalog="$PWD/build/demo"
mkdir -p "$katalog"
XDG_DATA_HOME="$katalog" exec build/release/trasograf
