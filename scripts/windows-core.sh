#!/usr/bin/env bash
# Cross-builds the Qt-free layers and their tests for 64-bit Windows with MinGW-w64 (the preset
# windows-core) and runs the test programs under Wine. Installs, only when missing, what that
# needs; where Wine cannot start, the build still runs and the tests are skipped with a message.
set -euo pipefail
cd "$(dirname "$0")/.."
rownolegle=${ROWNOLEGLE:-2}

jako() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    sudo "$@"
  else
    echo "Brak uprawnień: uruchom jako root lub zainstaluj sudo." >&2
    exit 1
  fi
}

zainstalowany() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

# The build needs all of these; Wine only runs the tests, which are skipped without it.
pakiety=(cmake make dpkg-dev g++-mingw-w64-x86-64-posix googletest wine64)
brakujace=()
for p in "${pakiety[@]}"; do
  zainstalowany "$p" || brakujace+=("$p")
done
if [ ${#brakujace[@]} -gt 0 ]; then
  echo "Instaluję: ${brakujace[*]}"
  export DEBIAN_FRONTEND=noninteractive
  jako apt-get update -qq
  if ! jako apt-get install -y -qq --no-install-recommends "${brakujace[@]}"; then
    bez_wine=()
    for p in "${brakujace[@]}"; do [ "$p" = wine64 ] || bez_wine+=("$p"); done
    [ ${#bez_wine[@]} -eq 0 ] || jako apt-get install -y -qq --no-install-recommends "${bez_wine[@]}"
  fi
fi

# Expat for Windows, built with the rest from Debian's source package of the host's expat:
# the system's own archives are asked for their sources in a list of our own, so that
# nothing of the system's apt setup changes.
zrodla=$PWD/build/zrodla
if [ ! -f "$zrodla/expat/CMakeLists.txt" ]; then
  apt_zrodla=$zrodla/apt
  rm -rf "$zrodla"
  mkdir -p "$apt_zrodla/listy/partial" "$apt_zrodla/czesci" "$apt_zrodla/pobrane"
  for f in /etc/apt/sources.list.d/*.sources; do
    if [ -e "$f" ]; then sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt_zrodla/czesci/${f##*/}"; fi
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    if [ -e "$f" ]; then sed -n 's/^deb /deb-src /p' "$f"; fi
  done >"$apt_zrodla/czesci/zrodla.list"
  opcje=(-o "Dir::Etc::SourceParts=$apt_zrodla/czesci" -o Dir::Etc::SourceList=/dev/null
    -o "Dir::State::Lists=$apt_zrodla/listy" -o "Dir::Cache=$apt_zrodla/pamiec"
    -o APT::Sandbox::User=root -qq)
  jako apt-get "${opcje[@]}" update
  wydanie=$(. /etc/os-release && echo "$VERSION_CODENAME")
  (cd "$apt_zrodla/pobrane" && { jako apt-get "${opcje[@]}" source expat 2>/dev/null ||
    jako apt-get "${opcje[@]}" source "expat/$wydanie"; })
  expat=$(ls -d "$apt_zrodla"/pobrane/expat-*/expat)
  # Debian's fixes test XML_DTD against 1, as its autotools build defines it.
  sed -i 's/^#cmakedefine XML_DTD$/#cmakedefine XML_DTD 1/' "$expat/expat_config.h.cmake"
  ln -s "$expat" "$zrodla/expat"
fi

cmake --preset windows-core
cmake --build --preset windows-core -j"$rownolegle"

# Wine keeps its Windows folders in a prefix of our own, which it creates on first use.
export WINEPREFIX=${WINEPREFIX:-$PWD/build/wine}
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=" # no offer to install Mono or Gecko
mkdir -p "$WINEPREFIX" 2>/dev/null || true
wine=$(command -v wine64 || command -v wine || ls /usr/lib/wine/wine64 2>/dev/null || true)
# Our prefix's Wine server goes with us instead of lingering for its next client.
trap '[ -n "$wine" ] && "$(dirname "$wine")/wineserver" -k 2>/dev/null || true' EXIT
if [ -z "$wine" ] || ! timeout 120 "$wine" cmd /c exit 0 >/dev/null 2>&1; then
  echo "POMINIĘTO: Wine nie uruchamia programów Windows na tej maszynie;" \
    "testy z build/windows-core nie zostały wykonane." >&2
  exit 0
fi
ctest --preset windows-core -j"$rownolegle"
