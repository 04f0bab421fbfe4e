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
# Both passes run whatever the first gives; the run fails if either failed, and names each
# pass's failures at its end.
status=0
summary=()
for lang in C pt_BR.UTF-8; do
  echo "== tests under LANG=$lang"
  log=$(mktemp)
  if LANG=$lang LC_ALL=$lang ctest --output-on-failure -j "${KELBO_JOBS:-$(nproc)}" --timeout 1500 \
      2>&1 | tee "$log"; then
    summary+=("LANG=$lang: passed")
  else
    status=1
    failures=$(sed -n '/^The following tests FAILED:/,$p' "$log" | grep -E '^[[:space:]]+[0-9]+ - ' || true)
    summary+=("LANG=$lang: FAILED${failures:+$'\n'$failures}")
  fi
  rm -f "$log"
done
echo "== summary"
printf '%s\n' "${summary[@]}"
exit "$status"
