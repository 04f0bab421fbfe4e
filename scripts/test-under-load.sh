#!/usr/bin/env bash
# Runs the tests beside busy processes, as on a machine that does other work: no verdict may
# depend on how fast the machine answers.
#
#   bash scripts/test-under-load.sh [--busy N] [--cpus LIST]
#       scripts/test.sh (the build, then the suite in both locales) beside N busy processes
#       (16 unless told), all of them on the cores LIST (taskset's form, e.g. 0-5) when given.
#   bash scripts/test-under-load.sh --pinned [--runs N] [PROGRAM...]
#       each program (test_report_cups, test_report_printers and test_plugin_windowed unless
#       told) N times (3 unless told) as `taskset -c 0-5 build/bin/PROGRAM`, beside six busy
#       processes, one on each of cores 0-5; on a machine of fewer than 8 cores, one busy process
#       on each core and the program on all of them. The programs must have been built.
#
# The busy processes end with the script, however it ends. The exit status is 1 when any run
# failed; each failed run is named at the end (a pinned run's output is kept in a file, named too).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${KELBO_BUILD_DIR:-$root/build}

usage() {
  sed -n '4,12p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
}

mode=suite
busyCount=16
cpus=
runs=3
programs=()
while [ $# -gt 0 ]; do
  case $1 in
    --pinned) mode=pinned ;;
    --busy) [ $# -ge 2 ] || usage; busyCount=$2; shift ;;
    --cpus) [ $# -ge 2 ] || usage; cpus=$2; shift ;;
    --runs) [ $# -ge 2 ] || usage; runs=$2; shift ;;
    -h | --help) usage ;;
    -*) usage ;;
    *) programs+=("$1") ;;
  esac
  shift
done
for n in "$busyCount" "$runs"; do [[ $n =~ ^[0-9]+$ ]] || usage; done
if [ "$mode" = suite ] && [ ${#programs[@]} -gt 0 ]; then usage; fi

busy=()
child=
stopBusy() {
  if [ ${#busy[@]} -gt 0 ]; then
    kill "${busy[@]}" 2>/dev/null || true
    wait "${busy[@]}" 2>/dev/null || true
  fi
  busy=()
}
stopAll() {
  if [ -n "$child" ]; then
    kill -TERM -- "-$child" 2>/dev/null || true
    wait "$child" 2>/dev/null || true
  fi
  stopBusy
}
trap stopAll EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Runs the command in a process group of its own and waits for it: a signal to this script is
# heard at once, and ends the command with all it started, then the busy processes.
runWaited() {
  set -m
  "$@" &
  child=$!
  set +m
  local status=0
  wait "$child" || status=$?
  child=
  return "$status"
}

# A busy process: an endless loop of the shell, on the cores given (empty: any).
startBusy() {
  if [ -n "$1" ]; then
    taskset -c "$1" bash -c 'while :; do :; done' &
  else
    (while :; do :; done) &
  fi
  busy+=($!)
}

if [ "$mode" = suite ]; then
  for _ in $(seq "$busyCount"); do startBusy "$cpus"; done
  echo "== scripts/test.sh beside $busyCount busy processes${cpus:+ on cores $cpus}"
  status=0
  if [ -n "$cpus" ]; then
    runWaited taskset -c "$cpus" bash "$root/scripts/test.sh" || status=$?
  else
    runWaited bash "$root/scripts/test.sh" || status=$?
  fi
  stopBusy
  if [ "$status" -ne 0 ]; then
    echo "== under load: scripts/test.sh FAILED (exit $status; its summary above names the tests)"
    exit 1
  fi
  echo "== under load: scripts/test.sh passed"
  exit 0
fi

[ ${#programs[@]} -gt 0 ] || programs=(test_report_cups test_report_printers test_plugin_windowed)
cores=$(nproc)
if [ "$cores" -ge 8 ]; then
  busyCores=(0 1 2 3 4 5)
  run=(taskset -c 0-5)
else
  mapfile -t busyCores < <(seq 0 $((cores - 1)))
  run=()
fi
for program in "${programs[@]}"; do
  [ -x "$build/bin/$program" ] || { echo "$build/bin/$program: not built" >&2; exit 2; }
done
for core in "${busyCores[@]}"; do startBusy "$core"; done
echo "== ${programs[*]}: $runs runs each${run[*]:+ as ${run[*]}}, beside a busy process on each of cores ${busyCores[*]}"
logs=$(mktemp -d "${TMPDIR:-/tmp}/kelbo-under-load-XXXXXX")
failed=()
cd "$root"
for program in "${programs[@]}"; do
  for i in $(seq "$runs"); do
    log="$logs/$program.$i.log"
    start=$(date +%s)
    # The environment the test registration gives each program (cmake/Kelbo.cmake).
    if runWaited env QT_QPA_PLATFORM=offscreen KELBO_SOURCE_DIR="$root" KELBO_BINARY_DIR="$build" \
        "${run[@]}" "$build/bin/$program" >"$log" 2>&1; then
      echo "$program run $i: passed ($(($(date +%s) - start)) s)"
    else
      echo "$program run $i: FAILED ($(($(date +%s) - start)) s; output in $log)"
      grep -E '^\[  FAILED  \]|Failure$' "$log" | sort -u | head -20 || true
      failed+=("$program run $i ($log)")
    fi
  done
done
stopBusy
if [ ${#failed[@]} -gt 0 ]; then
  echo "== under load: FAILED"
  printf '  %s\n' "${failed[@]}"
  exit 1
fi
rm -rf "$logs"
echo "== under load: every run passed"
