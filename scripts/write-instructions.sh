#!/usr/bin/env bash
# Instructions of the typed writes of bench_db_engine's BM_Writes, counted by callgrind on the
# timed write alone (no warm-up): through the engine (engineTimed) and through the sqlite3 API
# (floorTimed), and through the sqlite3 API into a table that carries the engine's guard (the
# floor's side "guarded": what the guard alone costs in SQLite), for each kind of write, at
# KELBO_WRITE_ROWS rows (default 10000). With more
# binaries (another build of bench_db_engine, e.g. build/against-<commit>/build/bin/...), their
# engine side is counted too, each on a server that binary made.
#
#   scripts/write-instructions.sh [other bench_db_engine ...]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
rows=${KELBO_WRITE_ROWS:-10000}
bins=("${KELBO_BUILD_DIR:-$root/build}/bin/bench_db_engine" "$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

count() {  # binary server side kind -> instructions
  local fn=engineTimed
  [ "$3" != engine ] && fn=floorTimed
  valgrind --tool=callgrind --callgrind-out-file=/dev/null --toggle-collect="*${fn}*" \
    "$1" --side="$3" --server="$2" --write="$4" --rows="$rows" --warm=0 2>&1 |
    awk '/Collected/ {print $NF}'
}

printf '%-8s %-8s %15s  %s\n' kind side instructions binary
for i in "${!bins[@]}"; do
  bin=${bins[$i]}
  mkdir -p "$work/$i"
  KELBO_BENCH_DIR=$work/$i "$bin" --benchmark_filter="BM_Writes/0/$rows/" >/dev/null 2>&1
  server=$(ls -d "$work/$i"/db_writes_"$rows"_* | head -n 1)
  for kind in values select update; do
    printf '%-8s %-8s %15s  %s\n' "$kind" engine "$(count "$bin" "$server" engine "$kind")" "$bin"
    if [ "$i" = 0 ]; then
      for side in floor guarded; do
        printf '%-8s %-8s %15s  %s\n' "$kind" "$side" "$(count "$bin" "$server" "$side" "$kind")" "$bin"
      done
    fi
  done
done
