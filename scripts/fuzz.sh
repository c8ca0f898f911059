#!/usr/bin/env bash
# Builds the fuzz preset (clang, libFuzzer, AddressSanitizer + UndefinedBehaviorSanitizer) and
# runs each fuzz target for a bounded time: scripts/fuzz.sh [SECONDS per target, default 60].
# The fuzzer works on a copy of the seed corpus in a temporary folder, so the repository stays
# untouched; a crash, leak, timeout or out-of-memory input is kept in fuzz-out/<target>/ and the
# script exits non-zero.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
  echo "usage: $0 [seconds per target]" >&2
  exit 2
fi
jobs=$(nproc)
[ "$jobs" -gt 2 ] && jobs=2

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$jobs"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# One target: a single libFuzzer process, which exits non-zero on any crash, leak, timeout
# (-timeout) or memory blow-up (-rss_limit_mb) and writes the input to fuzz-out/TARGET/.
fuzz_one() {
  local target=$1 corpus="$work/$1" artifacts="fuzz-out/$1" rc=0
  cp -r "fuzz/corpus/$target" "$corpus"
  rm -rf "$artifacts"
  mkdir -p "$artifacts"
  local dict=()
  [ -f "fuzz/${target#fuzz_}.dict" ] && dict=(-dict="fuzz/${target#fuzz_}.dict")
  build-fuzz/bin/"$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2560 \
    "${dict[@]}" -artifact_prefix="$artifacts/" -print_final_stats=1 "$corpus" >"$work/$target.log" 2>&1 || rc=$?
  echo "$rc" >"$work/$target.rc"
}

# As many targets at once as there are cores, each a process of its own.
targets=(fuzz_entry fuzz_picture fuzz_scenario fuzz_link fuzz_points)
for ((i = 0; i < ${#targets[@]}; i += jobs)); do
  for target in "${targets[@]:i:jobs}"; do fuzz_one "$target" & done
  wait
done

passed=0
failed=0
for target in "${targets[@]}"; do
  echo "== $target: $seconds s"
  grep -E '^(stat::|Done )' "$work/$target.log" || true
  rc=$(cat "$work/$target.rc")
  if [ "$rc" -ne 0 ] || ls "fuzz-out/$target" | grep -qE '^(crash|leak|timeout|oom|slow-unit)-'; then
    failed=$((failed + 1))
    echo "$target: FAILED (exit $rc), report below, inputs in fuzz-out/$target/" >&2
    grep -vE '^#[0-9]+' "$work/$target.log" | tail -60 >&2
  else
    passed=$((passed + 1))
  fi
done

echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
