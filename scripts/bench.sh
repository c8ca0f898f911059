#!/usr/bin/env bash
# Builds the release preset and runs every benchmark: the Google Benchmark programs, then the
# whole-process timings of lumira-cli analyse, lumira-cli render, lumira-cli sheets and the
# window's start, and lumira-cli's start against /bin/true's (bench/cli_start.py).
# Usage: bash scripts/bench.sh [RUNS]   (RUNS: processes per whole-process timing, default 50)
set -euo pipefail
cd "$(dirname "$0")/.."
# No step ends the script in silence: name the one that failed.
trap 'echo "bench.sh: failed (line $LINENO, exit $?): $BASH_COMMAND" >&2' ERR
fail() { echo "bench.sh: $*" >&2; exit 1; }
scripts/setup.sh
runs=${1:-50}
# The release build may be cached from the test command's package step, which turns the
# benchmarks off: turn them on again (and the tests off, which the benchmarks do not need).
cmake --preset release -DLUMIRA_BENCHMARKS=ON -DBUILD_TESTING=OFF >/dev/null ||
  fail "the release preset could not be configured with the benchmarks (cmake --preset release -DLUMIRA_BENCHMARKS=ON)"
cmake --build --preset release -j"$(nproc)" || fail "the release build failed"
bin=build/release/bin
export QT_QPA_PLATFORM=offscreen

benchmarks=(lumira_bench_model lumira_bench_raster lumira_bench_picture lumira_bench_window lumira_bench_scenario
            lumira_bench_export lumira_bench_explore lumira_bench_exercise lumira_bench_fit)
for b in "${benchmarks[@]}" lumira-cli; do
  [ -x "$bin/$b" ] || fail "$bin/$b is missing after the build; is LUMIRA_BENCHMARKS on in build/release/CMakeCache.txt?"
done
log=$(mktemp)
for b in "${benchmarks[@]}"; do
  echo "== $b"
  "$bin/$b" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true >"$log" 2>&1 ||
    { cat "$log" >&2; fail "$b failed"; }
  grep -E "median|^Benchmark|^-" "$log" || true
done
rm -f "$log"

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
# 100 exercise variants with every file, with the QR codes and without (no --base).
sheets=$(mktemp -d)
sheet_run() {
  "$bin/lumira-cli" sheets --count 100 --seed 2024 --out "$sheets/s.pdf" --solutions "$sheets/l.pdf" \
    --csv "$sheets/v.csv" --moodle "$sheets/q.xml" "$@"
}
echo "lumira-cli sheets, 100 variants, every file:  $(median_ms sheet_run --base https://example.org/lumira/)"
echo "the same without --base (no QR codes):        $(median_ms sheet_run)"
sheet_run --base https://example.org/lumira/ || fail "lumira-cli sheets failed"
echo "the exercise sheets' PDF with QR codes:       $(stat -c %s "$sheets/s.pdf") bytes"
rm -rf "$sheets"
echo "== lumira-cli analyse against /bin/true, alternately"
python3 bench/cli_start.py "$bin/lumira-cli" 200
rm -f "$png"
echo "== lumira start to first complete picture (offscreen)"
sh bench/window/startup.sh build/release "$runs"
