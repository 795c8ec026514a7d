#!/usr/bin/env bash
# Compares the marks and frames drawn by the POSIX raster (native build) with those drawn by
# GDI (Windows build under Wine): the two pixel dumps must be identical. Expects both presets
# built and WINEPREFIX/WINEDEBUG set as scripts/test.sh does.
set -euo pipefail
cd "$(dirname "$0")/.."
native=build/native/bin/vyr_gdi_crosscheck
windows=build/windows/bin/vyr_gdi_crosscheck.exe
for f in "$native" "$windows"; do
  [ -f "$f" ] || { echo "missing $f: build the native and windows presets first" >&2; exit 1; }
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$native" >"$tmp/native.txt"
wine "$windows" | tr -d '\r' >"$tmp/gdi.txt"
if diff -u "$tmp/native.txt" "$tmp/gdi.txt"; then
  echo "GDI cross-check: $(grep -c '^mark\|^frame' "$tmp/native.txt") drawings identical"
else
  echo "GDI cross-check: the raster canvas and GDI differ" >&2
  exit 1
fi
