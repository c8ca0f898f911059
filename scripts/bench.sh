#!/usr/bin/env bash
# Builds the release preset and runs every benchmark: the Google Benchmark programs, then the
# whole-process timings of lumira-cli analyse, lumira-cli render and the window's start.
# Usage: bash scripts/bench.sh [RUNS]   (RUNS: processes per whole-process timing, default 50)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
runs=${1:-50}
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)"
bin=build/release/bin
export QT_QPA_PLATFORM=offscreen

for b in lumira_bench_model lumira_bench_raster lumira_bench_picture lumira_bench_window lumira_bench_scenario lumira_bench_export lumira_bench_explore; do
  echo "== $b"
  "$bin/$b" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true 2>/dev/null | grep -E "median|^Benchmark|^-"
done

# Median wall time in ms of RUNS starts of a command.
median_ms() {
  local t0 t1 i
  for ((i = 0; i < runs; i++)); do
    t0=$(date +%s%N); "$@" >/dev/null 2>&1; t1=$(date +%s%N)
    echo $(((t1 - t0) / 1000))
  done | sort -n | awk '{ a[NR] = $1 } END { printf "%.2f\n", a[int((NR + 1) / 2)] / 1000 }'
}
png=$(mktemp --suffix=.png)
echo "== whole processes (median of $runs, ms)"
echo "lumira-cli analyse --json:  $(median_ms "$bin/lumira-cli" analyse --json)"
echo "lumira-cli render:          $(median_ms "$bin/lumira-cli" render --out "$png")"
rm -f "$png"
echo "== lumira start to first complete picture (offscreen)"
sh bench/window/startup.sh build/release "$runs"
