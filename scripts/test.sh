#!/usr/bin/env bash
# Installs what is needed, then builds and runs every test: natively, natively under
# AddressSanitizer and UndefinedBehaviorSanitizer, and as the Windows build under Wine.
# Finally it installs the native build into a scratch prefix and builds a small consumer
# project against it with find_package(vyrkestrum).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)

run_preset() {
  echo "=================== $1 ==================="
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1" -j "$jobs"
  ctest --preset "$1" -j "$jobs"
}

run_preset native
run_preset sanitize

# One Wine prefix and one wineserver for the whole Windows run.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX="${WINEPREFIX:-$HOME/.wine-vyrkestrum}"
wineserver -p 2>/dev/null || true   # persistent: it may already be running for this prefix
wineboot -i >/dev/null 2>&1 || true
trap 'wineserver -k || true' EXIT
run_preset windows
bash scripts/check-gdi-crosscheck.sh

echo "=================== consumer ==================="
bash scripts/consumer-check.sh build/native
