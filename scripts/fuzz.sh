#!/usr/bin/env bash
# Builds the fuzz programs (preset "fuzz": clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for a while, one after the other.
#   scripts/fuzz.sh [SECONDS] [NAME...]     default 30 seconds each, every program
# The corpus of each program grows in build/fuzz/corpus/<name>; crashes, hangs and sanitizer
# reports are written as build/fuzz/artifacts/<name>/crash-*, timeout-*, oom-* files. Replay one
# with: build/fuzz/bin/vyr_fuzz_<name> <file>
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
shift || true

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for program in build/fuzz/bin/vyr_fuzz_*; do names+=("$(basename "$program" | sed 's/^vyr_fuzz_//')"); done
fi

failed=()
for name in "${names[@]}"; do
  corpus="build/fuzz/corpus/$name"
  artifacts="build/fuzz/artifacts/$name"
  mkdir -p "$corpus" "$artifacts"
  echo "=================== $name (${seconds}s) ==================="
  if ! "build/fuzz/bin/vyr_fuzz_$name" "$corpus" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 \
       -artifact_prefix="$artifacts/" -print_final_stats=1 2>&1 | tail -n 12; then
    failed+=("$name")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "Findings in: ${failed[*]} (see build/fuzz/artifacts/)"
  exit 1
fi
echo "No findings."
