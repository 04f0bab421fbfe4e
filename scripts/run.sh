#!/usr/bin/env bash
# Builds everything and runs the main job.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/scripts/setup.sh"
bin="${KELBO_BUILD_DIR:-$root/build}/bin"
echo "The build is ready in $bin; nothing runs yet."
