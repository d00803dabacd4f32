#!/usr/bin/env bash
# Makes the README's pictures (docs/*.png) anew from the real program: the screenshot session
# of the end-to-end tests (Zrzuty.SesjaUzytkownika) against the simulated recorder, offscreen.
# Build first (build/release, or the folder given as the first argument).
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$repo/build/release}
zrzuty=$(mktemp -d)
runtime=$(mktemp -d)
trap 'rm -rf "$zrzuty" "$runtime"' EXIT

QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$runtime" TRASOGRAF_ZRZUTY="$zrzuty" \
  "$build/tests/test_e2e" --gtest_filter='Zrzuty.SesjaUzytkownika' >/dev/null

# Only the pictures the README shows.
for obraz in $(grep -o 'docs/[A-Za-z0-9_-]*\.png' "$repo/README.md" | sort -u); do
  cp "$zrzuty/$(basename "$obraz")" "$repo/$obraz"
  echo "$obraz"
done
