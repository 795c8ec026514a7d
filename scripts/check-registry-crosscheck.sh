#!/usr/bin/env bash
# Checks that the POSIX registry store and Wine's registry editor read each other's files:
#  1. the native build writes a table of values into a fresh store (one file per root key);
#  2. Wine's regedit imports those files, and the Windows build reads the values back through
#     the system registry;
#  3. Wine's regedit exports the same keys, and the native build reads the exported files as its
#     store, with the same values.
# Needs build/native and build/windows (test programs vyr_test_host). Uses $WINEPREFIX as given
# (default: ~/.wine-vyrkestrum) and the wineserver running for it; the keys it made are deleted.
set -euo pipefail
cd "$(dirname "$0")/.."
native=build/native/bin/vyr_test_host
windows=build/windows/bin/vyr_test_host.exe
for f in "$native" "$windows"; do
  [ -x "$f" ] || [ -f "$f" ] || { echo "missing $f: build the native and windows presets first" >&2; exit 1; }
done
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX="${WINEPREFIX:-$HOME/.wine-vyrkestrum}"

work=$(mktemp -d)
user_key='HKEY_CURRENT_USER\Software\VyrkestrumCrossCheck'
classes_key='HKEY_CLASSES_ROOT\.vyrcrosscheck'
delete_keys() {
  wine reg delete "$user_key" /f >/dev/null 2>&1 || true
  wine reg delete "$classes_key" /f >/dev/null 2>&1 || true
}
trap 'delete_keys; rm -rf "$work"' EXIT
step() {  # step PROGRAM STEP [store directory, POSIX only]
  local program=$1 name=$2
  shift 2
  echo "--- $name ($program)"
  if [[ $program == *.exe ]]; then
    VYR_REGCHECK_STEP=$name wine "$program" --gtest_brief=1 --gtest_filter='RegistryCrossCheck.*'
  else
    VYR_REGCHECK_STEP=$name VYR_REGCHECK_DIR=$1 "$program" --gtest_brief=1 --gtest_filter='RegistryCrossCheck.*'
  fi
}

mkdir -p "$work/store" "$work/export"
delete_keys
step "$native" write "$work/store"
for root in HKEY_CURRENT_USER HKEY_CLASSES_ROOT; do
  echo "--- regedit imports $root.reg"
  wine regedit /s "$(winepath -w "$work/store/$root.reg")"
done
step "$windows" verify

echo "--- regedit exports the keys"
wine regedit /e "$(winepath -w "$work/export/HKEY_CURRENT_USER.reg")" "$user_key"
wine regedit /e "$(winepath -w "$work/export/HKEY_CLASSES_ROOT.reg")" "$classes_key"
step "$native" verify "$work/export"
echo "registry cross-check: 2 passed, 0 failed"
