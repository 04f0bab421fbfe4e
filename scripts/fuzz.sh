#!/usr/bin/env bash
# Builds the libFuzzer targets (tests/fuzz) with clang and ASan/UBSan into build-fuzz/, then runs
# each for a bounded time on its seed corpus. Fails on any crash, leak, input over its CPU time,
# hang or sanitizer report; the input that made it lies in build-fuzz/artifacts/.
#   KELBO_FUZZ_SECONDS   time per target (default 60)
#   KELBO_FUZZ_INPUT_CPU_SECONDS   CPU time of one input (default 30)
#   KELBO_FUZZ_TARGETS   names to run (default: every target built)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${KELBO_FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${KELBO_FUZZ_SECONDS:-60}
jobs=${KELBO_JOBS:-$(nproc)}

CC=${KELBO_FUZZ_CC:-clang-14} CXX=${KELBO_FUZZ_CXX:-clang++-14} \
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELBO_FUZZ=ON \
  -DKELBO_BUILD_TESTS=OFF -DKELBO_BUILD_BENCH=OFF ${KELBO_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j "$jobs" --target kelbo_fuzzers

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=suppressions=$root/cmake/lsan.supp:print_suppressions=0
mkdir -p "$build/artifacts"
targets=${KELBO_FUZZ_TARGETS:-$(cd "$build/bin" && ls fuzz_* | sed 's/^fuzz_//')}
failed=()
for t in $targets; do
  seeds=$root/tests/fuzz/corpus/$t
  corpus=$build/corpus/$t
  mkdir -p "$corpus" "$seeds"
  log=$build/artifacts/$t.log
  echo "fuzz_$t: ${seconds}s"
  # Inputs up to 16 KB, and up to 128 KB for the SQL targets: the faults of long and deep
  # statements need long inputs (a sum of 30,000 terms is some 90 KB).
  dict=()
  case $t in
    sql_translate|sql_statement) max_len=131072 ;;
    *) max_len=16384 ;;
  esac
  case $t in
    sql_translate|sql_statement|console_script) dict=(-dict="$root/tests/fuzz/sql.dict") ;;
  esac
  # An input is bounded by its CPU time (30 s, in the target: tests/fuzz/CpuLimit.cpp), which a
  # busy machine does not stretch; the wall-clock -timeout is only for an input that waits.
  if ! "$build/bin/fuzz_$t" -max_total_time="$seconds" -timeout=600 -rss_limit_mb=2048 -max_len=$max_len \
      -artifact_prefix="$build/artifacts/$t-" -print_final_stats=1 ${dict[@]+"${dict[@]}"} "$corpus" "$seeds" >"$log" 2>&1; then
    tail -n 60 "$log"
    failed+=("$t")
  else
    grep -E '^stat::(number_of_executed_units|new_units_added)' "$log" || true
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "Fuzz targets that failed: ${failed[*]}"
  exit 1
fi
