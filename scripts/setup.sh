#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build, run and test lumira.
# Idempotent: asks apt only when a package is missing.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-svg-dev libgl-dev qt6-translations-l10n libqrcodegencpp-dev zbar-tools
  poppler-utils
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation2 fontconfig
  xvfb xauth
  openbox
  at-spi2-core python3-pyatspi dbus-daemon xdotool
  clang-14 libfuzzer-14-dev libclang-rt-14-dev
  desktop-file-utils appstream dpkg-dev file
  nlohmann-json3-dev help2man shared-mime-info lintian
  libeigen3-dev
  libminizip-dev
  libgmp-dev libboost-dev
  locales
  emscripten node-acorn chromium chromium-driver python3-selenium firefox-esr
  librsvg2-bin
  qt6-multimedia-dev
)
# npm for axe-core: Debian's package, unless the machine's Node.js brings its own (a Node.js
# from elsewhere conflicts with Debian's npm).
command -v npm >/dev/null || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo=sudo
fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installiere: ${missing[*]}"
  [ -z "$sudo" ] || command -v sudo >/dev/null || { echo "Bitte als root ausführen (apt-get)." >&2; exit 1; }
  # Wait up to five minutes for another install (a package manager's lock) instead of failing.
  $sudo apt-get -o DPkg::Lock::Timeout=300 update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=300 install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# A German locale, so that the tests can show that it changes no number text.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  $sudo sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
  $sudo locale-gen >/dev/null
fi

# For the page's tests, pinned, into build/npm (not part of the page): axe-core for the
# accessibility checks, puppeteer-core to drive Firefox ESR over WebDriver BiDi (it downloads no
# browser), scorm-again as the learning platform's side of the SCORM run-time. Skipped when
# present; offline the checks that need them are skipped instead. One install for all, since npm
# removes what a later install of another package does not name.
npm_packages=(axe-core@4.10.2 puppeteer-core@24.43.1 scorm-again@3.4.3)
npm_dir="$(cd "$(dirname "$0")/.." && pwd)/build/npm"
npm_missing=0
for p in "${npm_packages[@]}"; do
  grep -qs "\"version\": \"${p##*@}\"" "$npm_dir/node_modules/${p%@*}/package.json" || npm_missing=1
done
if [ "$npm_missing" = 1 ]; then
  mkdir -p "$npm_dir"
  npm install --no-save --no-audit --no-fund --silent --fetch-retries=1 --prefix "$npm_dir" "${npm_packages[@]}" >/dev/null 2>&1 ||
    echo "${npm_packages[*]} nicht installiert (keine Verbindung?): die Prüfungen damit entfallen." >&2
fi
