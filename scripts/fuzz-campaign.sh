#!/usr/bin/env bash
# Long fuzz campaigns, one program at a time at the lowest priority (the machine is shared;
# NICE=0 runs them at the normal one, since a starved program can overrun the 30 s limit below):
#   scripts/fuzz-campaign.sh SECONDS [NAME...]
# Each program (default: every one) runs from its committed seeds into a fresh corpus until it has
# made RUNS executions (environment, default 1,000,000) or SECONDS have passed. What it found is
# then minimised together with the committed corpus (-merge=1 into a fresh folder) and written back
# to fuzz/corpus/<name>: the seed-* files of fuzz/make_seed_corpus.py stay, the other files are
# replaced by the minimised set. One summary line per program (executions, coverage, features,
# seconds, result) is appended to build/fuzz/campaign.log. Expects the preset "fuzz" built
# (scripts/fuzz.sh builds it); findings land in build/fuzz/artifacts/<name>/ as with fuzz.sh.
# An input is a hang after 30 s, not 5 as in fuzz.sh: at the lowest priority beside builds a
# program can wait seconds for the processor, and an input that takes 0.1 s was taken for a hang.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:?usage: scripts/fuzz-campaign.sh SECONDS [NAME...]}"
shift
runs="${RUNS:-1000000}"
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for program in build/fuzz/bin/vyr_fuzz_*; do names+=("$(basename "$program" | sed 's/^vyr_fuzz_//')"); done
fi
summary=build/fuzz/campaign.log
# Programs that read only files write their inputs to scratch files: in memory where there is a
# tmpfs, so a campaign measures the library and not the disk (three times the executions).
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

for name in "${names[@]}"; do
  program="build/fuzz/bin/vyr_fuzz_$name"
  work="build/fuzz/campaign/$name"
  artifacts="build/fuzz/artifacts/$name"
  rm -rf "$work"
  mkdir -p "$work/found" "$work/merged" "$artifacts" "fuzz/corpus/$name"
  started=$(date +%s)
  status=0
  nice -n "${NICE:-19}" "$program" "$work/found" "fuzz/corpus/$name" -runs="$runs" -max_total_time="$seconds" -timeout=30 \
    -rss_limit_mb=2048 -artifact_prefix="$artifacts/" -print_final_stats=1 >"$work/run.log" 2>&1 || status=$?
  elapsed=$(($(date +%s) - started))
  executions=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$work/run.log" | grep -o '[0-9]*$' || echo "?")
  # A program that fails while loading its corpus prints no progress line: that must still
  # reach the summary as a finding, not end this script (set -e) without a word.
  progress=$(grep -E '^#[0-9]+' "$work/run.log" | tail -n 1 || true)
  cov=$(grep -o 'cov: [0-9]*' <<<"$progress" | grep -o '[0-9]*$' || echo "?")
  ft=$(grep -o 'ft: [0-9]*' <<<"$progress" | grep -o '[0-9]*$' || echo "?")
  result="no findings"
  if [ "$status" -ne 0 ]; then
    result="FINDING (status $status, see $work/run.log and $artifacts/)"
  else
    # Minimise what was found with what is committed; keep the seeds under their own names.
    nice -n 19 "$program" -merge=1 -timeout=30 -rss_limit_mb=2048 "$work/merged" "fuzz/corpus/$name" "$work/found" \
      >"$work/merge.log" 2>&1
    find "fuzz/corpus/$name" -type f ! -name 'seed-*' -delete
    seeds=$(find "fuzz/corpus/$name" -type f -name 'seed-*' -exec sha1sum {} + | cut -d' ' -f1)
    for file in "$work/merged"/*; do
      [ -e "$file" ] || continue
      grep -qx "$(basename "$file")" <<<"$seeds" || cp "$file" "fuzz/corpus/$name/"
    done
  fi
  line="$(date -u +%FT%TZ) $name executions=$executions cov=$cov ft=$ft seconds=$elapsed corpus=$(ls "fuzz/corpus/$name" | wc -l) $result"
  echo "$line" | tee -a "$summary"
done
