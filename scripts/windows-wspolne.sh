# Shared steps of the Windows builds (sourced by windows-core.sh and windows.sh): packages,
# sources from Debian's source packages, and Wine in a prefix of our own.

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

# Installs the missing ones of the given packages; wine64 only runs the tests, so a system
# that cannot install it still builds.
doinstaluj() {
  local brakujace=() bez_wine=() p
  for p in "$@"; do
    zainstalowany "$p" || brakujace+=("$p")
  done
  [ ${#brakujace[@]} -gt 0 ] || return 0
  echo "Instaluję: ${brakujace[*]}"
  export DEBIAN_FRONTEND=noninteractive
  jako apt-get update -qq
  if ! jako apt-get install -y -qq --no-install-recommends "${brakujace[@]}"; then
    for p in "${brakujace[@]}"; do [ "$p" = wine64 ] || bez_wine+=("$p"); done
    [ ${#bez_wine[@]} -eq 0 ] || jako apt-get install -y -qq --no-install-recommends "${bez_wine[@]}"
  fi
}

# apt-get with the system's own archives asked for their sources in a list of our own, so
# that nothing of the system's apt setup changes. Sets apt_zrodla and opcje_zrodel.
przygotuj_apt_zrodel() {
  apt_zrodla=$PWD/build/zrodla/apt
  opcje_zrodel=(-o "Dir::Etc::SourceParts=$apt_zrodla/czesci" -o Dir::Etc::SourceList=/dev/null
    -o "Dir::State::Lists=$apt_zrodla/listy" -o "Dir::Cache=$apt_zrodla/pamiec"
    -o APT::Sandbox::User=root -qq)
  [ -d "$apt_zrodla/listy" ] && return 0
  mkdir -p "$apt_zrodla/listy/partial" "$apt_zrodla/czesci" "$apt_zrodla/pobrane"
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    if [ -e "$f" ]; then sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt_zrodla/czesci/${f##*/}"; fi
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    if [ -e "$f" ]; then sed -n 's/^deb /deb-src /p' "$f"; fi
  done >"$apt_zrodla/czesci/zrodla.list"
  jako apt-get "${opcje_zrodel[@]}" update
}

# Unpacks Debian's source package $1 under build/zrodla/apt/pobrane (once).
pobierz_zrodla() {
  przygotuj_apt_zrodel
  ls -d "$apt_zrodla/pobrane/$1"-[0-9]* >/dev/null 2>&1 && return 0
  local wydanie
  wydanie=$(. /etc/os-release && echo "$VERSION_CODENAME")
  (cd "$apt_zrodla/pobrane" && { jako apt-get "${opcje_zrodel[@]}" source "$1" 2>/dev/null ||
    jako apt-get "${opcje_zrodel[@]}" source "$1/$wydanie"; })
}

# Expat for Windows, built with the rest from Debian's source package of the host's expat.
zrodla_expat() {
  local zrodla=$PWD/build/zrodla expat
  [ -f "$zrodla/expat/CMakeLists.txt" ] && return 0
  pobierz_zrodla expat
  expat=$(ls -d "$apt_zrodla"/pobrane/expat-*/expat)
  # Debian's fixes test XML_DTD against 1, as its autotools build defines it.
  sed -i 's/^#cmakedefine XML_DTD$/#cmakedefine XML_DTD 1/' "$expat/expat_config.h.cmake"
  ln -sfn "$expat" "$zrodla/expat"
}

# Wine keeps its Windows folders in a prefix of our own, which it creates on first use; our
# prefix's Wine server goes with us instead of lingering for its next client. Sets wine, or
# leaves it empty where Wine cannot start programs here.
przygotuj_wine() {
  export WINEPREFIX=${WINEPREFIX:-$PWD/build/wine}
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml=" # no offer to install Mono or Gecko
  mkdir -p "$WINEPREFIX" 2>/dev/null || true
  wine=$(command -v wine64 || command -v wine || ls /usr/lib/wine/wine64 2>/dev/null || true)
  trap 'zatrzymaj_wine' EXIT
  if [ -z "$wine" ] || ! timeout 120 "$wine" cmd /c exit 0 >/dev/null 2>&1; then
    wine=""
  fi
}

zatrzymaj_wine() {
  if [ -n "${wine:-}" ]; then "$(dirname "$wine")/wineserver" -k 2>/dev/null || true; fi
}
