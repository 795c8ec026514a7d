#!/usr/bin/env bash
# Installs what is needed, checks that every #include follows the dependency table of
# docs/README.md and that every public header compiles on its own, builds and runs every test
# natively (with system-call faults injected, and form streaming compared with Free Pascal's),
# natively under AddressSanitizer and UndefinedBehaviorSanitizer, runs every fuzz program briefly
# from its seeds, and runs the Windows build under Wine. After each library build it checks what
# the library exports; after the native and the Windows run it shows the marks in a real window
# on a virtual X display (a screenshot compared with a memory bitmap). Finally it builds a small
# consumer project against the native build tree and its installation (find_package(vyrkestrum),
# pkg-config), and checks the packages: the Debian package (installed and removed again) and the
# Windows zip.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/check-deps.sh
jobs=$(nproc)

run_preset() {
  echo "=================== $1 ==================="
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1" -j "$jobs"
  ctest --preset "$1" -j "$jobs"
}

echo "=================== headers ==================="
bash scripts/check-headers.sh

run_preset native
bash scripts/check-exports.sh native build/native
bash scripts/check-window-screenshots.sh native

echo "=================== printing through CUPS ==================="
bash scripts/check-cups-printing.sh build/native

echo "=================== system-call faults (libfiu) ==================="
if command -v fiu-run >/dev/null 2>&1; then
  fiu-run -x build/native/bin/vyr_test_faults --gtest_brief=1 --gtest_filter='SystemCallFaults.*'
else
  echo "fiu-run is missing (package fiu-utils): system-call fault injection skipped"
fi

echo "=================== forms cross-check (Free Pascal) ==================="
bash scripts/check-forms-crosscheck.sh build/native
run_preset sanitize

echo "=================== fuzz (15 s per program) ==================="
bash scripts/fuzz.sh --ci 15

# One Wine prefix and one wineserver for the whole Windows run.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX="${WINEPREFIX:-$HOME/.wine-vyrkestrum}"
wineserver -p 2>/dev/null || true   # persistent: it may already be running for this prefix
wineboot -i >/dev/null 2>&1 || true
trap 'wineserver -k || true' EXIT
run_preset windows
bash scripts/check-window-screenshots.sh windows
bash scripts/check-exports.sh windows build/windows
bash scripts/check-gdi-crosscheck.sh

echo "=================== registry cross-check ==================="
bash scripts/check-registry-crosscheck.sh

echo "=================== consumer and packages ==================="
bash scripts/consumer-check.sh build/native
bash scripts/package-check.sh deb build/native
bash scripts/package-check.sh zip build/windows
