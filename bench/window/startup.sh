#!/bin/sh
# Medians over N starts of lumira_bench_startup (offscreen): wall time of the whole process
# from exec to exit, time from main to the first picture, peak RSS.
# Usage: bench/window/startup.sh BUILD_DIR [N]
set -eu
bin=$(find "$1" -name lumira_bench_startup -type f | head -n 1)
n=${2:-21}
export QT_QPA_PLATFORM=offscreen
tmp=$(mktemp)
i=0
while [ "$i" -lt "$n" ]; do
    t0=$(date +%s%N)
    out=$("$bin" 2>/dev/null)
    t1=$(date +%s%N)
    echo "$(( (t1 - t0) / 1000 )) $out" >>"$tmp"
    i=$((i + 1))
done
median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
echo "runs:                       $n"
echo "process wall, median (ms):  $(awk '{ print $1 / 1000 }' "$tmp" | median)"
echo "main to picture, median (ms): $(awk '{ print $3 }' "$tmp" | median)"
echo "peak RSS, median (MB):      $(awk '{ print $5 / 1024 }' "$tmp" | median)"
rm -f "$tmp"
