#!/usr/bin/env bash
# Sets up, builds and runs every test: the normal build (warnings are errors), then the
# whole suite again under AddressSanitizer + UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)

cmake --preset ci >/dev/null
cmake --build --preset ci -j"$jobs"
ctest --preset ci -j"$jobs"

if [ "${LUMIRA_SKIP_ASAN:-0}" != 1 ]; then
  cmake --preset asan >/dev/null
  cmake --build --preset asan -j"$jobs"
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --preset asan -j"$jobs"
fi

# In CI: the Debian package must install cleanly with its declared dependencies.
if [ "${CI:-}" = true ] && [ "$(id -u)" -eq 0 ]; then
  (cd build/ci && cpack -G DEB >/dev/null)
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq ./build/ci/lumira_*.deb >/dev/null
  /usr/bin/lumira-cli analyse --json >/dev/null
  echo "package: lumira_*.deb installed, lumira-cli runs from /usr/bin"
fi
