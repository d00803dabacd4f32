#!/usr/bin/env bash
# Builds the .deb with cpack and checks what it holds: its files and their owners, its control
# fields, a stripped program, the desktop entry and the AppStream data, and that apt would
# install it here. Arguments: the build folder and the project's version.
set -euo pipefail
budowa=$1
wersja=$2
paczki=$budowa/paczka
rm -rf "$paczki"
if ! wynik=$(cd "$budowa" && cpack -G DEB -B "$paczki" 2>&1); then
  echo "$wynik"
  exit 1
fi
deb=$paczki/trasograf_${wersja}_$(dpkg --print-architecture).deb
if [ ! -f "$deb" ]; then
  echo "Brak paczki $deb:"
  ls "$paczki"
  exit 1
fi

bledy=0
blad() {
  echo "BŁĄD: $*"
  bledy=$((bledy + 1))
}
pole() { dpkg-deb -f "$deb" "$1"; }

[ "$(pole Package)" = trasograf ] || blad "Package: $(pole Package)"
[ "$(pole Version)" = "$wersja" ] || blad "Version: $(pole Version)"
[ "$(pole Section)" = utils ] || blad "Section: $(pole Section)"
[ -n "$(pole Maintainer)" ] || blad "brak pola Maintainer"
pole Description | head -1 | grep -q 'GPS vehicle route recorder' || blad "Description: $(pole Description)"
pole Description | grep -q ';' && blad "Description z separatorem listy CMake: $(pole Description)"
# The shared libraries found by dpkg-shlibdeps, and the plugins it cannot see.
for zaleznosc in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6serialport6 \
  libqt6sql6 qt6-qpa-plugins libqt6sql6-sqlite; do
  pole Depends | tr ',' '\n' | grep -q "^ *$zaleznosc\b" || blad "Depends bez $zaleznosc: $(pole Depends)"
done
pole Recommends | grep -q fonts-liberation2 || blad "Recommends: $(pole Recommends)"

# Exactly these files, all root's: no test, benchmark or simulator slips in.
oczekiwane='./usr/bin/trasograf
./usr/bin/trasograf-cli
./usr/share/applications/trasograf.desktop
./usr/share/doc/trasograf/copyright
./usr/share/icons/hicolor/scalable/apps/trasograf.svg
./usr/share/man/man1/trasograf-cli.1
./usr/share/metainfo/io.github.trasograf.Trasograf.metainfo.xml
./usr/share/mime/packages/trasograf.xml'
pliki=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort)
[ "$pliki" = "$oczekiwane" ] || blad "pliki paczki:"$'\n'"$pliki"
dpkg-deb -c "$deb" | awk '$2 != "root/root" { print; exit 1 }' || blad "pliki spoza root/root"
dpkg-deb -c "$deb" | awk '$6 == "./usr/bin/trasograf" && $1 != "-rwxr-xr-x" { exit 1 }' ||
  blad "usr/bin/trasograf nie jest wykonywalny"

korzen=$paczki/korzen
dpkg-deb -x "$deb" "$korzen"
if readelf -S "$korzen/usr/bin/trasograf" | grep -q '\.debug_info'; then
  blad "program z informacjami dla debugera (CPACK_STRIP_FILES)"
fi
wpis=$korzen/usr/share/applications/trasograf.desktop
grep -qx 'Exec=trasograf %f' "$wpis" || blad "Exec w trasograf.desktop"
grep -qx 'Icon=trasograf' "$wpis" || blad "Icon w trasograf.desktop"
grep -q '<launchable type="desktop-id">trasograf.desktop</launchable>' \
  "$korzen/usr/share/metainfo/io.github.trasograf.Trasograf.metainfo.xml" ||
  blad "metainfo nie wskazuje trasograf.desktop"
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  "$korzen/usr/share/doc/trasograf/copyright" || blad "copyright bez pola Format"

if command -v appstreamcli >/dev/null 2>&1; then
  appstreamcli validate-tree --no-net "$korzen" || blad "appstreamcli validate-tree"
else
  echo "appstreamcli nie jest zainstalowany: pomijam sprawdzenie danych AppStream"
fi
if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate "$wpis" || blad "desktop-file-validate"
fi
if command -v apt-get >/dev/null 2>&1; then
  symulacja=$(apt-get -s -q install "$deb" 2>&1) || true
  grep -q '^Inst trasograf ' <<<"$symulacja" || blad "apt-get -s install:"$'\n'"$symulacja"
fi

if [ "$bledy" -gt 0 ]; then
  exit 1
fi
echo "Paczka $(basename "$deb") w porządku ($(stat -c %s "$deb") bajtów)."
