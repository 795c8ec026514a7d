#!/usr/bin/env bash
# Builds the benchmark programs (preset "bench") and runs every one of them, one after the other,
# in a single run on this machine:
#   scripts/bench.sh [OUTDIR]      default OUTDIR: build/bench/results
# Each benchmark runs three times, interleaved with the others of its program; each program's
# console table (mean, median, spread) goes to OUTDIR/<name>.txt and its figures to OUTDIR/<name>.json;
# OUTDIR/machine.txt names the date, the processor, the cores and the load before the run, so a
# table made from these files says where and when it was measured.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-build/bench/results}"
mkdir -p "$out"

cmake --preset bench >/dev/null
cmake --build --preset bench -j "$(nproc)"

{
  echo "date: $(date -u '+%Y-%m-%d %H:%M UTC')"
  echo "processor: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //')"
  echo "cores: $(nproc)"
  echo "memory: $(free -g | awk '/^Mem:/ {print $2 " GiB"}')"
  echo "system: $(. /etc/os-release && echo "$PRETTY_NAME"), $(uname -r)"
  echo "compiler: $(c++ --version | head -n 1)"
  echo "load before the run: $(cut -d' ' -f1-3 /proc/loadavg)"
} >"$out/machine.txt"
cat "$out/machine.txt"

for program in build/bench/bin/vyr_bench_*; do
  name=$(basename "$program" | sed 's/^vyr_bench_//')
  echo "=================== $name ==================="
  # Three runs of each benchmark, interleaved at random with the program's others, reported as
  # mean, median, spread: on a shared machine a single run can be off by a fifth.
  "$program" --benchmark_repetitions=3 --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true \
    --benchmark_out="$out/$name.json" --benchmark_out_format=json | tee "$out/$name.txt"
done
echo "load after the run: $(cut -d' ' -f1-3 /proc/loadavg)" | tee -a "$out/machine.txt"
echo "results: $out"
