#!/usr/bin/env bash
# Installs, only when missing, the Debian packages that building, testing and screenshots need.
set -euo pipefail

pakiety=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-serialport-dev libgl-dev libqt6sql6-sqlite libqt6sql6-psql libpq-dev postgresql qt6-qpa-plugins shared-mime-info
  libgtest-dev libgmock-dev libbenchmark-dev libsimpleini-dev
  libexpat1-dev libxml2-utils gpsbabel
  clang libclang-rt-dev clang-format git
  fonts-liberation2 fonts-dejavu-core xvfb xauth openbox xdotool qt6-translations-l10n
  appstream poppler-utils file dpkg-dev desktop-file-utils groff-base
)

brakujace=()
for p in "${pakiety[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || brakujace+=("$p")
done
[ ${#brakujace[@]} -eq 0 ] && exit 0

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
