#!/usr/bin/env bash
# A download of the full memory (65,535 positions by default) from the simulated recorder,
# paced at 57600 baud, by trasograf-cli as a nightly script runs it: the time the whole command
# takes (connecting included) against the line's wire time of the download. About 3 minutes.
# Usage: bench/cli_tempo.sh [BUILD_DIR] [POSITIONS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build/release}")
pozycje=${2:-65535}
katalog=$(mktemp -d)
sym=
trap '[ -n "$sym" ] && kill "$sym" 2>/dev/null; rm -rf "$katalog"' EXIT
"$build/tools/symulator-rejestratora" --pozycje "$pozycje" --tempo > "$katalog/urzadzenie" &
sym=$!
while [ ! -s "$katalog/urzadzenie" ]; do sleep 0.05; done
export XDG_DATA_HOME="$katalog/dane"
start=$(date +%s.%N)
/usr/bin/time -f "%U %S %M" -o "$katalog/cpu" "$build/trasograf-cli" pobierz \
  --port "$(head -1 "$katalog/urzadzenie")" -o "$katalog/trasa.trs"
koniec=$(date +%s.%N)
zapisane=$(( $(stat -c %s "$katalog/trasa.trs") / 45 ))
read -r user sys kb < "$katalog/cpu"
awk -v p="$pozycje" -v t0="$start" -v t1="$koniec" -v u="$user" -v s="$sys" -v kb="$kb" \
    -v z="$zapisane" 'BEGIN {
  pelne = int(p / 16); reszta = p % 16
  od_rejestratora = pelne * 258 + (reszta ? reszta * 16 + 2 : 0)
  od_programu = 2 + pelne + (reszta ? 1 : 0)   # "#M" and one ACK per block
  lacze = (od_rejestratora + od_programu) * 10 / 57600
  czas = t1 - t0
  printf "pozycje %d, zapisane %d\nczas lacza %.3f s\nczas polecenia %.3f s\nstosunek %.4f\n", p, z, lacze, czas, czas / lacze
  printf "CPU polecenia %.2f s (%.2f us na rekord), pamiec %d kB\n", u + s, (u + s) * 1e6 / p, kb
}'
