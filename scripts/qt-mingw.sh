#!/usr/bin/env bash
# Builds Qt 6 for 64-bit Windows with Debian's MinGW-w64 from Debian's own source packages
# (qt6-base, qt6-serialport, sqlite3), as ../shared/windows/README.md tells, into the folder
# given (build/qt6-mingw by default). About 10 minutes at 8 jobs, over an hour at 2.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/windows-wspolne.sh
cel=$(mkdir -p "${1:-build/qt6-mingw}" && cd "${1:-build/qt6-mingw}" && pwd)
rownolegle=${ROWNOLEGLE:-2}

doinstaluj cmake ninja-build dpkg-dev tcl g++-mingw-w64-x86-64-posix qt6-base-dev \
  qt6-base-dev-tools
for p in qt6-base qt6-serialport sqlite3; do pobierz_zrodla "$p"; done
zrodla=$apt_zrodla/pobrane
budowa=$PWD/build/qt6-mingw-budowa
mkdir -p "$budowa"

# SQLite: Debian's qtbase has its bundled copy removed; the amalgamation, static.
sqlite=$(ls -d "$zrodla"/sqlite3-*/ | head -1)
if [ ! -f "$budowa/sqlite/libsqlite3.a" ]; then
  mkdir -p "$budowa/sqlite"
  (cd "$sqlite" && { [ -f sqlite3.c ] || { ./configure >/dev/null && make sqlite3.c >/dev/null; }; })
  cp "$sqlite/sqlite3.c" "$sqlite/sqlite3.h" "$budowa/sqlite/"
  (cd "$budowa/sqlite" &&
    x86_64-w64-mingw32-gcc-posix -O2 -DSQLITE_THREADSAFE=1 -DSQLITE_ENABLE_COLUMN_METADATA \
      -c sqlite3.c -o sqlite3.o && x86_64-w64-mingw32-ar rcs libsqlite3.a sqlite3.o)
fi

gospodarz=(-DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)
cmake -S "$(ls -d "$zrodla"/qt6-base-*/ | head -1)" -B "$budowa/qtbase" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$cel" "${gospodarz[@]}" -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
  -DFEATURE_dbus=OFF -DINPUT_opengl=no -DFEATURE_tabletevent=OFF -DFEATURE_sql_odbc=OFF \
  -DFEATURE_sql_psql=OFF -DFEATURE_sql_mysql=OFF -DFEATURE_system_sqlite=ON \
  -DSQLite3_INCLUDE_DIR="$budowa/sqlite" -DSQLite3_LIBRARY="$budowa/sqlite/libsqlite3.a"
cmake --build "$budowa/qtbase" -j"$rownolegle"
cmake --install "$budowa/qtbase"
cmake -S "$(ls -d "$zrodla"/qt6-serialport-*/ | head -1)" -B "$budowa/qtserialport" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$cel" -DTRASOGRAF_QT_MINGW="$cel" -DCMAKE_INSTALL_PREFIX="$cel" \
  "${gospodarz[@]}"
cmake --build "$budowa/qtserialport" -j"$rownolegle"
cmake --install "$budowa/qtserialport"
