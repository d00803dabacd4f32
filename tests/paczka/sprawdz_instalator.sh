#!/usr/bin/env bash
# The Windows packages: the ZIP holds the programs with exactly the DLLs and plugins they need
# (every DLL one of them imports is beside it or Windows' own, and every DLL beside them is
# imported), and the NSIS installer, run silently under Wine in a fresh prefix, installs the
# programs that then start, writes the .trs association and a Start-menu entry, and uninstalls
# them, leaving the user's data folder alone. Arguments: the build folder and Wine.
set -euo pipefail
budowa=$(cd "$1" && pwd)
wine=$2
wersja=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$budowa/CMakeCache.txt")
instalator=$budowa/trasograf-$wersja-win64.exe
zip=$budowa/trasograf-$wersja-win64.zip
bledy=0
blad() {
  echo "BŁĄD: $*"
  bledy=$((bledy + 1))
}

# --- The ZIP: what is beside the programs.
rozpakowane=$budowa/paczka-windows
rm -rf "$rozpakowane"
mkdir -p "$rozpakowane"
(cd "$rozpakowane" && unzip -q "$zip")
bin=$rozpakowane/trasograf-$wersja-win64/bin
importy() { x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z'; }
potrzebne=$(mktemp)
for plik in "$bin"/*.exe "$bin"/*.dll "$bin"/*/*.dll; do
  importy "$plik" >>"$potrzebne"
  for dll in $(importy "$plik"); do
    case $dll in
      qt6* | lib*) [ -n "$(find "$bin" -maxdepth 1 -iname "$dll")" ] ||
        blad "${plik#"$bin"/} potrzebuje $dll, którego nie ma obok" ;;
    esac
  done
done
for plik in "$bin"/*.dll; do
  n=$(basename "$plik" | tr 'A-Z' 'a-z')
  grep -qx "$n" "$potrzebne" || blad "$n leży obok programu, choć nic go nie wczytuje"
done
rm -f "$potrzebne"
for wtyczka in platforms/qwindows.dll styles/qwindowsvistastyle.dll sqldrivers/qsqlite.dll \
  tls/qschannelbackend.dll imageformats/qjpeg.dll; do
  [ -f "$bin/$wtyczka" ] || blad "brak wtyczki $wtyczka"
done
for plik in trasograf.exe trasograf-cli.exe; do
  [ -f "$bin/$plik" ] || blad "brak $plik"
done
for plik in LICENCJA.txt trasograf-cli.txt; do
  [ -s "$rozpakowane/trasograf-$wersja-win64/$plik" ] || blad "brak $plik"
done

# --- The installer in a prefix of its own, as on a machine that never had the program.
export WINEPREFIX=$budowa/wine-instalacja WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset WINEPATH QT_PLUGIN_PATH QT_QPA_PLATFORM
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
wineserver=$(dirname "$wine")/wineserver
trap '"$wineserver" -k 2>/dev/null || true' EXIT
cel='C:\Trasograf'
katalog=$WINEPREFIX/drive_c/Trasograf
timeout 300 "$wine" "$instalator" /S "/D=$cel" || blad "instalator zakończył się kodem $?"
"$wineserver" -w
[ -f "$katalog/bin/trasograf.exe" ] || blad "instalator nie zainstalował trasograf.exe"
[ -f "$katalog/Uninstall.exe" ] || blad "brak deinstalatora"
odpowiedz=$(timeout 60 "$wine" "$cel\\bin\\trasograf.exe" --version 2>/dev/null | tr -d '\r') || true
[ "$odpowiedz" = "Trasograf $wersja" ] || blad "trasograf.exe --version: \"$odpowiedz\""
odpowiedz=$(timeout 60 "$wine" "$cel\\bin\\trasograf-cli.exe" --version 2>/dev/null | tr -d '\r') || true
[ "$odpowiedz" = "trasograf-cli $wersja" ] || blad "trasograf-cli.exe --version: \"$odpowiedz\""
klucz() { timeout 60 "$wine" reg query "$1" /ve 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_SZ\s*//p'; }
[ "$(klucz 'HKLM\Software\Classes\.trs')" = Trasograf.Trasa ] || blad "brak skojarzenia .trs"
polecenie=$(klucz 'HKLM\Software\Classes\Trasograf.Trasa\shell\open\command')
[ "$polecenie" = "\"$cel\\bin\\trasograf.exe\" \"%1\"" ] || blad "otwieranie .trs: $polecenie"
menu=$(find "$WINEPREFIX/drive_c" -iname 'Trasograf.lnk' | head -1)
[ -n "$menu" ] || blad "brak skrótu w menu Start"

# The user's folder, as the program leaves it after a session.
dane=$(find "$WINEPREFIX/drive_c/users" -maxdepth 3 -type d -iname 'AppData' | head -1)/Roaming/Trasograf
mkdir -p "$dane"
echo "[Polaczenie]" >"$dane/Rejestrator.ini"

# _?= keeps the uninstaller in place, so that it ends before we look.
timeout 300 "$wine" "$cel\\Uninstall.exe" /S "_?=$cel" || blad "deinstalator zakończył się kodem $?"
"$wineserver" -w
[ ! -e "$katalog/bin/trasograf.exe" ] || blad "deinstalator zostawił trasograf.exe"
[ -z "$(klucz 'HKLM\Software\Classes\.trs')" ] || blad "deinstalator zostawił skojarzenie .trs"
[ -f "$dane/Rejestrator.ini" ] || blad "deinstalator usunął dane użytkownika"

if [ "$bledy" -gt 0 ]; then
  echo "Paczki Windows: $bledy błędów."
  exit 1
fi
echo "Paczki Windows: instalacja, start i deinstalacja w porządku."
