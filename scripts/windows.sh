#!/usr/bin/env bash
# Cross-builds the whole program for 64-bit Windows with MinGW-w64 and Qt 6 for Windows (the
# preset windows-cross, into build/windows/), runs every test program under Wine, packs the
# ZIP and the installer trasograf-<version>-win64.exe, and installs, starts and uninstalls
# that under Wine. Qt for Windows comes from ../shared/windows/ beside the repository when it
# is there (checked against its SHA256SUMS), else from the folder TRASOGRAF_QT_MINGW names,
# else scripts/qt-mingw.sh builds it from Debian's source packages. Nothing is downloaded but
# Debian's packages. Where Wine cannot start, the build and the packages are still made.
# A download through COM5 of the prefix is compared with the Linux program's
# (tests/e2e/pobieranie_wine.sh); its Linux side comes from the build folder
# TRASOGRAF_BUDOWA_LINUX names (build/release by default), built there when missing.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/windows-wspolne.sh
rownolegle=${ROWNOLEGLE:-2}

doinstaluj cmake make dpkg-dev xz-utils g++-mingw-w64-x86-64-posix googletest libsimpleini-dev \
  qt6-base-dev qt6-base-dev-tools groff-base fonts-liberation2 nsis unzip socat wine64
zrodla_expat
# SimpleIni is one header; the cross build must not search the host's /usr/include for it.
mkdir -p build/zrodla/simpleini
cp -u /usr/include/SimpleIni.h build/zrodla/simpleini/

# Qt for Windows, unpacked into build/ once for each archive.
wspolne=$(cd .. && pwd)/shared/windows
if [ -f "$wspolne/SHA256SUMS" ]; then
  (cd "$wspolne" && sha256sum --quiet -c SHA256SUMS)
  archiwum=$(awk 'NR == 1 { print $2 }' "$wspolne/SHA256SUMS")
  suma=$(awk 'NR == 1 { print $1 }' "$wspolne/SHA256SUMS")
  qt=$PWD/build/qt6-mingw
  if [ "$(cat "$qt/.sha256" 2>/dev/null)" != "$suma" ]; then
    rm -rf "$qt"
    tar -xJf "$wspolne/$archiwum" -C build
    echo "$suma" >"$qt/.sha256"
  fi
elif [ -n "${TRASOGRAF_QT_MINGW:-}" ]; then
  qt=$(cd "$TRASOGRAF_QT_MINGW" && pwd)
else
  qt=$PWD/build/qt6-mingw
  [ -f "$qt/lib/cmake/Qt6/Qt6Config.cmake" ] || scripts/qt-mingw.sh "$qt"
fi
if [ ! -f "$qt/lib/cmake/Qt6/Qt6Config.cmake" ]; then
  echo "Brak Qt dla Windows w $qt." >&2
  exit 1
fi

cmake --preset windows-cross -DTRASOGRAF_QT_MINGW="$qt"
cmake --build --preset windows-cross -j"$rownolegle"
(cd build/windows && cpack -G "ZIP;NSIS" >/dev/null)
ls build/windows/trasograf-*-win64.exe build/windows/trasograf-*-win64.zip

przygotuj_wine
if [ -z "$wine" ]; then
  echo "POMINIĘTO: Wine nie uruchamia programów Windows na tej maszynie;" \
    "testy z build/windows nie zostały wykonane." >&2
  exit 0
fi
ctest --preset windows-cross -j"$rownolegle"
linux=${TRASOGRAF_BUDOWA_LINUX:-build/release}
if [ ! -f "$linux/CMakeCache.txt" ]; then
  scripts/setup.sh
  cmake -S . -B "$linux" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRASOGRAF_WERROR=ON
fi
cmake --build "$linux" -j"$rownolegle" --target trasograf-cli symulator-rejestratora
tests/e2e/pobieranie_wine.sh build/windows "$linux" "$wine"
tests/paczka/sprawdz_instalator.sh build/windows "$wine"
