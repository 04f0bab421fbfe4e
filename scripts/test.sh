#!/usr/bin/env bash
# Builds everything and runs every test.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/scripts/setup.sh"
export QT_QPA_PLATFORM=offscreen
cd "${KELBO_BUILD_DIR:-$root/build}"
ctest --output-on-failure -j "${KELBO_JOBS:-$(nproc)}" --timeout 300
