#!/usr/bin/env bash
# Installs what the build needs (Debian 12), then configures and builds into build/.
# Sourced by run.sh and test.sh; safe to run again: it only installs what is missing.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${KELBO_BUILD_DIR:-$root/build}

packages=(
  build-essential cmake pkg-config ccache
  qt6-base-dev libgl-dev qt6-wayland
  libsqlite3-dev libpugixml-dev libxlsxwriter-dev libgmp-dev libssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation fonts-dejavu-core adwaita-icon-theme xvfb libxcb1-dev poppler-utils locales python3-openpyxl
  qt6-translations-l10n
  libcups2-dev cups cups-client
  clang-14 libclang-rt-14-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The tests run under the users' own locale as well as C; the system's messages follow the
# interface language (Portuguese, Spanish) through the locales of those languages.
for loc in pt_BR es_ES; do
  if ! locale -a 2>/dev/null | grep -qi "^$loc\.utf-\?8\$"; then
    echo "Generating the $loc.UTF-8 locale"
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" localedef -i "$loc" -f UTF-8 "$loc.UTF-8"
  fi
done

jobs=${KELBO_JOBS:-$(nproc)}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release ${KELBO_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j "$jobs"
