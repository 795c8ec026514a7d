#!/usr/bin/env bash
# Installs what is needed, builds the library natively and runs the showcase, which writes its
# files into ./vyrkestrum-showcase-output (or the folder given as the first argument).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset native >/dev/null
cmake --build --preset native --target vyr_showcase
build/native/bin/vyr_showcase "$@"
