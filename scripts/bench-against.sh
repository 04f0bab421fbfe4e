#!/usr/bin/env bash
# A benchmark of this tree beside the same benchmark built from an earlier commit: both binaries
# run alternately, and every time figure of every benchmark (Google Benchmark's real time and each
# counter in _ms or _s) is printed as the ratio of the medians, this tree over the earlier one.
#
#   scripts/bench-against.sh <commit> <bench> [benchmark arguments...]
#   scripts/bench-against.sh 1fdf291 bench_statement --benchmark_filter=/100000/
#
# The earlier commit is checked out in a worktree of its own, <build>/against-<commit>/, and built
# there in Release with ccache (kept for the next run). KELBO_AGAINST_RUNS sets the runs of each
# side (default 5); KELBO_AGAINST_CPUS pins both to those cores (taskset -c); KELBO_BUILD_DIR
# names this tree's build, <build> (default build/, configured as the README says); KELBO_JOBS
# the parallel jobs of the builds (default: the number of processors). With
# KELBO_AGAINST_SOURCES=here the earlier commit is built with this tree's bench/ (for a benchmark
# it does not have yet, where the code it calls has not changed its interface).
set -euo pipefail
if [ $# -lt 2 ]; then
  echo "usage: $0 <commit> <bench> [benchmark arguments...]" >&2
  exit 2
fi
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
commit=$(git -C "$root" rev-parse --short=12 "$1^{commit}")
bench=$2
shift 2
runs=${KELBO_AGAINST_RUNS:-5}
jobs=${KELBO_JOBS:-$(nproc)}
here=$(realpath -m "${KELBO_BUILD_DIR:-$root/build}")
there=$here/against-$commit

configure() {
  cmake -S "$1" -B "$2" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
    -DCMAKE_C_COMPILER_LAUNCHER=ccache >/dev/null
}

if [ ! -d "$there" ]; then
  git -C "$root" worktree add --detach "$there" "$commit" >/dev/null
fi
[ -f "$there/build/CMakeCache.txt" ] || configure "$there" "$there/build"
[ -f "$here/CMakeCache.txt" ] || configure "$root" "$here"
echo "== building $bench here and at $commit" >&2
cmake --build "$here" -j "$jobs" --target "$bench" >/dev/null
if [ "${KELBO_AGAINST_SOURCES:-}" = here ]; then
  cp -r "$root/bench/." "$there/bench/"
  status=0
  # configured again: a benchmark new to the commit is a target its build does not know yet
  cmake "$there/build" >/dev/null || status=$?
  [ "$status" = 0 ] && { cmake --build "$there/build" -j "$jobs" --target "$bench" >/dev/null || status=$?; }
  git -C "$there" checkout -q -- bench && git -C "$there" clean -qfd bench
  [ "$status" = 0 ] || exit "$status"
else
  cmake --build "$there/build" -j "$jobs" --target "$bench" >/dev/null
fi

pin=()
[ -n "${KELBO_AGAINST_CPUS:-}" ] && pin=(taskset -c "$KELBO_AGAINST_CPUS")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for ((i = 0; i < runs; i++)); do
  # alternating: this tree first in even runs, the earlier one first in odd runs
  if ((i % 2 == 0)); then order=(here there); else order=(there here); fi
  for side in "${order[@]}"; do
    if [ "$side" = here ]; then bin=$here/bin/$bench; else bin=$there/build/bin/$bench; fi
    echo "== run $((i + 1))/$runs: $side" >&2
    "${pin[@]}" "$bin" "$@" --benchmark_out="$out/$side.$i.json" --benchmark_out_format=json \
      >"$out/$side.$i.txt" 2>&1 || { cat "$out/$side.$i.txt" >&2; exit 1; }
  done
done
tail -n 20 "$out/here.0.txt"
echo
python3 - "$out" "$runs" "$commit" <<'EOF'
import json, statistics, sys
folder, runs, commit = sys.argv[1], int(sys.argv[2]), sys.argv[3]

def figures(side, i):
    try:
        data = json.load(open(f"{folder}/{side}.{i}.json"))
    except (OSError, ValueError):
        return {}
    f = {}
    for b in data.get("benchmarks", []):
        if b.get("run_type", "iteration") != "iteration":
            continue
        name = b["name"]
        f[(name, "real_time " + b.get("time_unit", ""))] = b["real_time"]
        for key, value in b.items():
            timed = (key.endswith("_ms") or key.endswith("_s")) and not key.endswith("_per_s")
            if isinstance(value, (int, float)) and timed:
                f[(name, key)] = value
    return f

here = [figures("here", i) for i in range(runs)]
there = [figures("there", i) for i in range(runs)]
keys = [k for k in here[0] if all(k in r for r in here + there)] if here else []
print(f"{'benchmark':<40} {'figure':<16} {'here':>12} {commit:>12} {'ratio':>7}")
for k in keys:
    a = statistics.median(r[k] for r in here)
    b = statistics.median(r[k] for r in there)
    ratio = a / b if b else float("nan")
    print(f"{k[0]:<40} {k[1]:<16} {a:>12.4g} {b:>12.4g} {ratio:>7.3f}")
print(f"(medians of {runs} alternating runs; ratio = this tree / {commit})")
EOF
