#!/usr/bin/env bash
# Builds the fuzz programs (preset "fuzz": clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs them.
#   scripts/fuzz.sh [SECONDS] [NAME...]   a campaign: default 30 seconds each, every program, one
#                                         after the other; the corpus grows in build/fuzz/corpus/<name>
#   scripts/fuzz.sh --ci [SECONDS]        the short run of the test script: every program for
#                                         SECONDS (default 15), two at a time, from the committed
#                                         seeds only (a scratch corpus, nothing kept)
# Every run starts from the committed seeds in fuzz/corpus/<name> (read only). Crashes, hangs and
# sanitizer reports are written as build/fuzz/artifacts/<name>/crash-*, timeout-*, oom-* files and
# make the script fail. Replay one with: build/fuzz/bin/vyr_fuzz_<name> <file>
set -euo pipefail
cd "$(dirname "$0")/.."
ci=0
if [ "${1:-}" = "--ci" ]; then
  ci=1
  shift
fi
seconds="${1:-$([ "$ci" -eq 1 ] && echo 15 || echo 30)}"
shift || true

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for program in build/fuzz/bin/vyr_fuzz_*; do names+=("$(basename "$program" | sed 's/^vyr_fuzz_//')"); done
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Runs one program; its output goes to $scratch/<name>.log. New inputs go to the first corpus
# directory only, so the committed seeds stay as they are.
run_one() {
  local name="$1" corpus
  local artifacts="build/fuzz/artifacts/$name"
  if [ "$ci" -eq 1 ]; then corpus="$scratch/corpus-$name"; else corpus="build/fuzz/corpus/$name"; fi
  mkdir -p "$corpus" "$artifacts"
  local seeds=()
  [ -d "fuzz/corpus/$name" ] && seeds=("fuzz/corpus/$name")
  "build/fuzz/bin/vyr_fuzz_$name" "$corpus" "${seeds[@]}" -max_total_time="$seconds" -timeout=5 \
    -rss_limit_mb=2048 -artifact_prefix="$artifacts/" -print_final_stats=1 >"$scratch/$name.log" 2>&1
}

failed=()
report() {
  local name="$1" status="$2"
  if [ "$status" -eq 0 ]; then
    echo "=================== $name (${seconds}s): no findings ==================="
    [ "$ci" -eq 1 ] || tail -n 12 "$scratch/$name.log"
  else
    echo "=================== $name (${seconds}s): FINDING ==================="
    # The report of the finding: the sanitizer's or the check's message and the stack.
    grep -E -A40 'ERROR: |runtime error|check failed|deadly signal|timeout after' "$scratch/$name.log" | head -n 30 || tail -n 40 "$scratch/$name.log"
    ls "build/fuzz/artifacts/$name" 2>/dev/null | sed "s|^|  saved: build/fuzz/artifacts/$name/|"
    failed+=("$name")
  fi
}

if [ "$ci" -eq 1 ]; then
  # Two programs at a time (the CI machine has two cores).
  for ((i = 0; i < ${#names[@]}; i += 2)); do
    pids=()
    for name in "${names[@]:i:2}"; do
      run_one "$name" &
      pids+=("$!")
    done
    j=0
    for name in "${names[@]:i:2}"; do
      status=0
      wait "${pids[$j]}" || status=$?
      report "$name" "$status"
      j=$((j + 1))
    done
  done
else
  for name in "${names[@]}"; do
    status=0
    run_one "$name" || status=$?
    report "$name" "$status"
  done
fi

if [ ${#failed[@]} -gt 0 ]; then
  echo "Findings in: ${failed[*]} (see build/fuzz/artifacts/)"
  exit 1
fi
echo "No findings."
