#!/usr/bin/env bash
# Builds everything and runs the main job: creates the demo ERP database, prints the VEN107
# statement rows, and runs the host program, which loads the module, hands it the demo connection
# and opens VEN107 (headless where there is no display: what the module shows goes to image files).
# Its arguments go on to the host program after the demo's own (--headless, --out, --from ...).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/scripts/setup.sh"
build="${KELBO_BUILD_DIR:-$root/build}"
bin="$build/bin"

# The demo's passwords are made once at random and kept in a file only its owner can read.
demo="${KELBO_DEMO_DIR:-$build/demo}"
mkdir -p "$demo"
chmod 700 "$demo"
secrets="$demo/passwords.env"
if [ ! -s "$secrets" ]; then
  (
    umask 077
    newpw() { head -c 64 /dev/urandom | base64 | tr -dc 'A-Za-z' | cut -c1-20; }
    { echo "KELBO_DEMO_PASSWORD=$(newpw)"; echo "KELBO_ROLE_PASSWORD=$(newpw)"; } > "$secrets"
  )
fi
chmod 600 "$secrets"
set -a
# shellcheck disable=SC1090
source "$secrets"
set +a

server="$demo/server"
rm -rf "$server"
"$bin/kelbo_erpdb" create "$server" --entries "${KELBO_DEMO_ENTRIES:-1000}"
"$bin/kelbo_erpdb" statement "$server" --company 1 --from 2026-01-02 --to 2026-01-31
echo "Demo ERP database: $server (user DEMO; passwords in $secrets)"

# On a Wayland or an X display that cannot be opened the host runs headless, as with none.
# shellcheck source=scripts/display.sh
source "$root/scripts/display.sh"
platform=$(kelbo_qpa_platform)
QT_QPA_PLATFORM=$platform KELBO_HOST_PASSWORD="$KELBO_DEMO_PASSWORD" "$bin/kelbo_host" --server "$server" --user DEMO \
  --company 1 --out "$demo/ven107" --from 2026-01-02 --to 2026-01-31 "$@"
