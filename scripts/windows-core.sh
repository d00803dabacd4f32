#!/usr/bin/env bash
# Cross-builds the Qt-free layers and their tests for 64-bit Windows with MinGW-w64 (the preset
# windows-core) and runs the test programs under Wine. Installs, only when missing, what that
# needs; where Wine cannot start, the build still runs and the tests are skipped with a message.
set -euo pipefail
cd "$(dirname "$0")/.."
rownolegle=${ROWNOLEGLE:-2}

pakiety=(cmake make g++-mingw-w64-x86-64-posix googletest wine64)
brakujace=()
for p in "${pakiety[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || brakujace+=("$p")
done
if [ ${#brakujace[@]} -gt 0 ]; then
  echo "Instaluję: ${brakujace[*]}"
  if [ "$(id -u)" -eq 0 ]; then
    jako=()
  elif command -v sudo >/dev/null 2>&1; then
    jako=(sudo)
  else
    echo "Brak uprawnień: uruchom jako root lub zainstaluj sudo." >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${jako[@]}" apt-get update -qq
  "${jako[@]}" apt-get install -y -qq --no-install-recommends "${brakujace[@]}"
fi

cmake --preset windows-core
cmake --build --preset windows-core -j"$rownolegle"

# Wine keeps its Windows folders in a prefix of our own, which it creates on first use.
export WINEPREFIX=${WINEPREFIX:-$PWD/build/wine}
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=" # no offer to install Mono or Gecko
mkdir -p "$WINEPREFIX"
wine=$(command -v wine64 || command -v wine || ls /usr/lib/wine/wine64 2>/dev/null || true)
if [ -z "$wine" ] || ! timeout 120 "$wine" cmd /c exit 0 >/dev/null 2>&1; then
  echo "POMINIĘTO: Wine nie uruchamia programów Windows na tej maszynie;" \
    "testy z build/windows-core nie zostały wykonane." >&2
  exit 0
fi
ctest --preset windows-core -j"$rownolegle"
