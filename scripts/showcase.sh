#!/usr/bin/env bash
# Installs what is needed, builds the library natively and runs the showcase programs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset native >/dev/null
cmake --build --preset native
for program in build/native/bin/vyr_showcase*; do
  echo "== ${program##*/}"
  "$program"
done
