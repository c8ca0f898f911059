#!/usr/bin/env bash
# Sets up, builds and runs every test: the normal build (warnings are errors), the browser
# page (WebAssembly, Node and headless Chromium), the whole
# suite again under AddressSanitizer + UndefinedBehaviorSanitizer, the fuzz targets for a
# bounded time, and in CI the Debian package's installation.
#
#   scripts/test.sh --quick   the normal build and its core and window tests only (CTest labels
#                             core|window, see tests/CMakeLists.txt): a few minutes
set -euo pipefail
cd "$(dirname "$0")/.."
quick=0
case "${1:-}" in
  --quick) quick=1 ;;
  "") ;;
  *) echo "usage: scripts/test.sh [--quick]" >&2; exit 2 ;;
esac
scripts/setup.sh
jobs=$(nproc)
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# One closing line over all runs (ctest's "N tests failed out of M" and the fuzz line).
closing_line() {
  awk -v runs="$1" '/tests passed, [0-9]+ tests failed out of/ { t += $NF; f += $4 }
    /^fuzz: [0-9]+ passed, [0-9]+ failed/ { t += $2 + $4; f += $4 }
    END { printf "%s: %d passed, %d failed\n", runs, t - f, f }' "$log"
}

cmake --preset ci >/dev/null
cmake --build --preset ci -j"$jobs"
if [ "$quick" = 1 ]; then
  ctest --preset ci -j"$jobs" -L 'core|window' | tee -a "$log"
  closing_line quick
  exit 0
fi
ctest --preset ci -j"$jobs" | tee -a "$log"

# The browser page (WebAssembly core, Node and headless Chromium tests).
cmake --preset web >/dev/null
cmake --build --preset web -j"$jobs"
ctest --preset web -j"$jobs" | tee -a "$log"

if [ "${LUMIRA_SKIP_ASAN:-0}" != 1 ]; then
  cmake --preset asan >/dev/null
  cmake --build --preset asan -j"$jobs"
  ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp" \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --preset asan -j"$jobs" | tee -a "$log"
fi

# In CI: the Debian package, built from the release preset (stripped, programs only), must pass
# lintian without an error or a warning and install cleanly with its declared dependencies.
if [ "${CI:-}" = true ] && [ "$(id -u)" -eq 0 ]; then
  # With the page built above, for the SCORM packages of lumira-cli sheets.
  cmake --preset release -DBUILD_TESTING=OFF -DLUMIRA_BENCHMARKS=OFF -DCMAKE_UNITY_BUILD=ON \
    -DLUMIRA_PAGE_ZIP="$PWD/build/web/lumira-web.zip" >/dev/null
  cmake --build --preset release -j"$jobs"
  rm -f build/release/lumira_*.deb
  (cd build/release && cpack -G DEB >/dev/null)
  lintian --fail-on error,warning build/release/lumira_*.deb
  echo "package: lintian reports no errors and no warnings"
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 install -y -qq ./build/release/lumira_*.deb >/dev/null
  /usr/bin/lumira-cli analyse --json >/dev/null
  # lumira-cli finds its helper lumira-render in /usr/libexec/lumira.
  /usr/bin/lumira-cli render --out "$log.png" >/dev/null && rm -f "$log.png"
  # The page comes along for the SCORM packages (/usr/share/lumira/lumira-web.zip).
  /usr/bin/lumira-cli sheets --count 2 --seed 1 --scorm "$log.zip" && rm -f "$log.zip"
  echo "package: lumira_*.deb installed, lumira-cli runs from /usr/bin, renders through /usr/libexec/lumira and packs the page from /usr/share/lumira"
fi

# The fuzz targets for a bounded time each (entry texts, whole pictures, scenario files): a
# regression run over the seeds and a little beyond; the long runs are in docs/RELIABILITY.md.
bash scripts/fuzz.sh "${LUMIRA_FUZZ_SECONDS:-20}" | tee -a "$log"

closing_line all
