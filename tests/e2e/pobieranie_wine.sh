#!/usr/bin/env bash
# A download through a Windows serial port: the Windows trasograf-cli.exe, under Wine, runs
# `pobierz --port COM5` against the simulated recorder on a pseudo-terminal that the Wine
# prefix maps as COM5, with damaged blocks and silences, and its route file must be byte for
# byte the one the Linux trasograf-cli writes from the same recorder memory with the same
# faults; so must the file of the window's download (test_ui.exe's OdczytPrzezPort, offscreen,
# on the first case). The port layer keeps bytes whole and in order behind a handler that
# holds a delivery (OdczytPrzezPort with socat's talking device). Last, trasograf.exe, a
# window program, answers --version and --help in the console that started it. Arguments:
# the Windows build folder, the Linux build folder (trasograf-cli and
# tools/symulator-rejestratora built), and Wine. WINEPREFIX names the prefix.
set -euo pipefail
windows=$(cd "$1" && pwd)
linux=$(cd "$2" && pwd)
wine=$3
: "${WINEPREFIX:?WINEPREFIX nie jest ustawiony}"
symulator=$linux/tools/symulator-rejestratora
cli_linux=$linux/trasograf-cli
cli_windows=$windows/trasograf-cli.exe
okno_windows=$windows/tests/test_ui.exe
for plik in "$symulator" "$cli_linux" "$cli_windows" "$okno_windows"; do
  [ -x "$plik" ] || [ -f "$plik" ] || { echo "BŁĄD: brak $plik" >&2; exit 1; }
done

# Qt's DLLs and the compiler's runtime, as the Windows test programs find them.
qt=$(sed -n 's/^TRASOGRAF_QT_MINGW:[A-Z]*=//p' "$windows/CMakeCache.txt")
kompilator=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$windows/CMakeCache.txt")
libstdcxx=$(dirname "$("$kompilator" -print-file-name=libstdc++-6.dll)")
winpthread=$(dirname "$(readlink -f "$("$kompilator" -print-file-name=libwinpthread-1.dll)")")
export WINEPATH="Z:$qt/bin;Z:$libstdcxx;Z:$winpthread" QT_PLUGIN_PATH="Z:$qt/plugins"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export TRASOGRAF_CZCIONKI=Z:/usr/share/fonts/truetype/liberation2

praca=$(mktemp -d)
# The Linux program keeps its working files and its runtime folder apart from the user's.
export XDG_DATA_HOME=$praca/dane XDG_CONFIG_HOME=$praca/konfiguracja XDG_RUNTIME_DIR=$praca/run
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
com5=$WINEPREFIX/dosdevices/com5
pid_symulatora=""
zatrzymaj_symulator() {
  if [ -n "$pid_symulatora" ]; then
    kill "$pid_symulatora" 2>/dev/null || true
    wait "$pid_symulatora" 2>/dev/null || true
    pid_symulatora=""
  fi
}
sprzatnij() {
  zatrzymaj_symulator
  # Only our own link: the simulator removes it, a killed one may leave it.
  [ -L "$com5" ] && rm -f "$com5"
  rm -rf "$praca"
}
trap sprzatnij EXIT
mkdir -p "$WINEPREFIX/dosdevices"

# Starts the simulator with the given options; sets pty to its pseudo-terminal.
uruchom_symulator() {
  local wyjscie=$praca/symulator.out
  : >"$wyjscie"
  "$symulator" --dziennik "$@" >"$wyjscie" 2>"$praca/symulator.log" &
  pid_symulatora=$!
  pty=""
  for _ in $(seq 100); do
    pty=$(head -n 1 "$wyjscie")
    [ -n "$pty" ] && return 0
    kill -0 "$pid_symulatora" 2>/dev/null || break
    sleep 0.05
  done
  echo "BŁĄD: symulator nie podał urządzenia" >&2
  cat "$praca/symulator.log" >&2
  return 1
}

# A path of ours as the Windows programs name it: / is Wine's drive Z:.
okienna() { local s=$1; echo "Z:${s//\//\\}"; }

bledy=0
# name | the simulator's memory and faults
przypadki=(
  "uszkodzone bloki i cisze|--pozycje 3000 --ziarno 11 --zla-suma 2x2,7 --cisza 4:100 --cisza 9"
  "losowe sumy i cisza w sumie kontrolnej|--pozycje 1500 --ziarno 5 --zla-suma-losowo 15 --ziarno-bledow 3 --cisza 3:257"
)
for przypadek in "${przypadki[@]}"; do
  nazwa=${przypadek%%|*}
  read -r -a opcje <<<"${przypadek#*|}"
  rm -f "$praca/windows.trs" "$praca/linux.trs"

  # Windows: the pseudo-terminal is COM5 of the prefix.
  uruchom_symulator "${opcje[@]}" --symlink "$com5"
  kod_windows=0
  timeout 180 "$wine" "$cli_windows" pobierz --port COM5 --offset +2 -o "$(okienna "$praca/windows.trs")" \
    >"$praca/windows.out" 2>"$praca/windows.err" || kod_windows=$?
  zatrzymaj_symulator
  cp "$praca/symulator.log" "$praca/symulator-windows.log"

  # Linux: the same memory and faults on a pseudo-terminal of its own.
  uruchom_symulator "${opcje[@]}"
  kod_linux=0
  timeout 120 "$cli_linux" pobierz --port "$pty" --offset +2 -o "$praca/linux.trs" \
    >"$praca/linux.out" 2>"$praca/linux.err" || kod_linux=$?
  zatrzymaj_symulator

  powtorzenia=$(grep -c '^NAK' "$praca/symulator-windows.log" || true)
  if [ "$kod_windows" -ne 0 ] || [ "$kod_linux" -ne 0 ]; then
    echo "BŁĄD ($nazwa): kod wyjścia Windows $kod_windows, Linux $kod_linux"
    echo "--- Windows:"; head -n 20 "$praca/windows.err"
    echo "--- Linux:"; head -n 20 "$praca/linux.err"
    echo "--- symulator pod Windows:"; grep -v '^blok' "$praca/symulator-windows.log" | tail -n 20
    bledy=$((bledy + 1))
  elif ! cmp "$praca/windows.trs" "$praca/linux.trs"; then
    echo "BŁĄD ($nazwa): pliki różnią się ($(stat -c %s "$praca/windows.trs") i" \
      "$(stat -c %s "$praca/linux.trs") bajtów); pierwsze różne bajty:"
    cmp -l "$praca/windows.trs" "$praca/linux.trs" | head -n 10 || true
    bledy=$((bledy + 1))
  elif [ "$powtorzenia" -eq 0 ]; then
    echo "BŁĄD ($nazwa): żaden blok nie był powtórzony: usterki nie zadziałały"
    bledy=$((bledy + 1))
  else
    echo "OK ($nazwa): $(stat -c %s "$praca/windows.trs") bajtów, $powtorzenia powtórzeń bloków"
  fi

  # The window's download, offscreen, through the same port, on the first case.
  [ "$przypadek" = "${przypadki[0]}" ] || continue
  rm -f "$praca/okno.trs"
  uruchom_symulator "${opcje[@]}" --symlink "$com5"
  kod_okna=0
  TRASOGRAF_PORT_SYMULATORA=COM5 TRASOGRAF_PLIK_OKNA=$(okienna "$praca/okno.trs") \
    QT_QPA_PLATFORM=offscreen timeout 240 "$wine" "$okno_windows" \
    --gtest_filter='OdczytPrzezPort.*' --gtest_brief=1 >"$praca/okno.out" 2>&1 || kod_okna=$?
  zatrzymaj_symulator
  if [ "$kod_okna" -ne 0 ] || ! cmp "$praca/okno.trs" "$praca/linux.trs"; then
    echo "BŁĄD ($nazwa, okno): kod wyjścia $kod_okna"
    grep -v '^0x' "$praca/okno.out" | head -n 30
    bledy=$((bledy + 1))
  else
    echo "OK ($nazwa, okno): $(grep -c '^NAK' "$praca/symulator.log" || true) powtórzeń bloków"
  fi
done

# The port layer behind a device that talks on without end (the letters a to z, 1.6 MB,
# through socat's pseudo-terminal) while a handler keeps a delivery, until it goes away.
awk 'BEGIN { for (i = 0; i < 61539; i++) printf "abcdefghijklmnopqrstuvwxyz" }' >"$praca/litery"
socat -u "OPEN:$praca/litery" "PTY,link=$com5,rawer" 2>"$praca/socat.log" &
pid_symulatora=$!
for _ in $(seq 100); do
  [ -L "$com5" ] && break
  sleep 0.05
done
kod_portu=0
TRASOGRAF_PORT_MOWIACY=COM5 QT_QPA_PLATFORM=offscreen timeout 180 "$wine" "$okno_windows" \
  --gtest_filter='OdczytPrzezPort.UrzadzenieMowiaceWCzasieDostawy' --gtest_brief=1 \
  >"$praca/mowiacy.out" 2>&1 || kod_portu=$?
zatrzymaj_symulator
if [ "$kod_portu" -ne 0 ] || ! grep -q 'PASSED.* 1 test' "$praca/mowiacy.out"; then
  echo "BŁĄD (urządzenie mówiące w czasie dostawy): kod wyjścia $kod_portu"
  grep -v '^0x\|^  *[0-9a-f]\{4\}:' "$praca/mowiacy.out" | head -n 30
  cat "$praca/socat.log"
  bledy=$((bledy + 1))
else
  echo "OK (urządzenie mówiące w czasie dostawy)"
fi

# A window program has no console of its own; it prints into the one of its command prompt.
wersja=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$windows/CMakeCache.txt")
for argument in --version --help; do
  tekst=$(timeout 60 "$wine" cmd /c "$(okienna "$windows/trasograf.exe")" "$argument" </dev/null |
    tr -d '\r' || true)
  case $argument in
    --version) oczekiwany="Trasograf $wersja" ;;
    --help) oczekiwany="Użycie: trasograf" ;;
  esac
  if [[ $tekst != *"$oczekiwany"* ]]; then
    echo "BŁĄD: trasograf.exe $argument w konsoli wypisał: ${tekst:-nic}"
    bledy=$((bledy + 1))
  fi
done
[ "$bledy" -eq 0 ]
