#!/usr/bin/env bash
# Builds everything and runs every test.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/scripts/setup.sh"
export QT_QPA_PLATFORM=offscreen
cd "${KELBO_BUILD_DIR:-$root/build}"
# Once in the C locale, once in the users' own (comma decimals): no number may follow the locale.
# The timeout of a test only stops one that hangs: the longest take some thirty seconds of CPU,
# which a busy machine that gives a test a few percent of a CPU stretches to many minutes.
for lang in C pt_BR.UTF-8; do
  echo "== tests under LANG=$lang"
  LANG=$lang LC_ALL=$lang ctest --output-on-failure -j "${KELBO_JOBS:-$(nproc)}" --timeout 1500
done
