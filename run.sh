#!/usr/bin/env bash
# Builds Trasograf and starts it in a working folder of its own, with the simulated recorder
# on a pseudo-terminal as COM1; quitting the program stops the recorder.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
budowa="${BUDOWA:-build/release}"
cmake -S . -B "$budowa" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$budowa" -j"${ROWNOLEGLE:-2}" --target trasograf symulator-rejestratora

demo="$PWD/build/demo"          # XDG_DATA_HOME of the demo
katalog="$demo/Trasograf"       # the program's working folder: routes and Rejestrator.ini
mkdir -p "$katalog"
dowiazanie="$katalog/rejestrator"
ini="$katalog/Rejestrator.ini"

"$budowa"/tools/symulator-rejestratora --pozycje "${POZYCJE:-3000}" --symlink "$dowiazanie" \
  >"$demo/symulator.log" 2>&1 &
symulator=$!
trap 'kill "$symulator" 2>/dev/null; wait "$symulator" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  [ -e "$dowiazanie" ] && break
  kill -0 "$symulator" 2>/dev/null || { cat "$demo/symulator.log" >&2; exit 1; }
  sleep 0.1
done
[ -e "$dowiazanie" ] || { echo "Symulator rejestratora nie wystartował." >&2; exit 1; }

# COM1 -> the recorder's link; every other line of an existing file stays as it is.
if [ ! -f "$ini" ]; then
  printf '[Polaczenie]\nPort=COM1\nCOM1=%s\n' "$dowiazanie" >"$ini"
else
  awk -v sciezka="$dowiazanie" '
    function dopisz() { if (!wpisane) { print "COM1=" sciezka; wpisane = 1 } }
    /^[ \t]*\[/ {
      if (wSekcji) dopisz()
      wSekcji = tolower($0) ~ /^[ \t]*\[polaczenie\][ \t]*$/
      if (wSekcji) znaleziona = 1
      print; next
    }
    wSekcji && tolower($0) ~ /^[ \t]*com1[ \t]*=/ { dopisz(); next }
    { print }
    END {
      if (wSekcji) dopisz()
      if (!znaleziona) { print "[Polaczenie]"; print "Port=COM1"; print "COM1=" sciezka }
    }' "$ini" >"$ini.nowy"
  mv "$ini.nowy" "$ini"
fi

XDG_DATA_HOME="$demo" "$budowa"/trasograf
