#!/usr/bin/env bash
# Form streaming beside Free Pascal: a form of 10,000 components (text 2.5 MB, binary 1.6 MB) converted
# text to binary and binary to text by the library's vyr_forms_crosscheck and by Free Pascal's
# classes unit (tests/crosscheck/forms_fpc.pas), each run as a program five times; prints the
# median time and the rate per MB of input. Not a test: nothing is asserted.
# Usage: bash scripts/bench-forms.sh [build dir]   (needs fpc and the native build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/native}
ours="$build/bin/vyr_forms_crosscheck"
[ -x "$ours" ] || { echo "missing $ours: build the native preset first" >&2; exit 1; }
command -v fpc >/dev/null 2>&1 || { echo "fpc not installed" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fpc -O2 -FE"$work" -FU"$work" tests/crosscheck/forms_fpc.pas >/dev/null
theirs="$work/forms_fpc"
python3 - "$work/form.txt" <<'PY'
import random, sys
rnd = random.Random(7)
lines = ["object Form1: TForm1"]
for i in range(10000):
    lines.append("  object Item%d: TItem" % i)
    lines.append("    Left = %d" % rnd.randint(-5000, 5000))
    lines.append("    Top = %d" % rnd.randint(0, 100000))
    lines.append("    Caption = 'Item number %d of the list'" % i)
    lines.append("    Color = clBtnFace")
    lines.append("    Enabled = False")
    lines.append("    Style = [fsBold, fsItalic]")
    lines.append("    Ratio = %.4f" % rnd.uniform(0, 100))
    lines.append("    Hint = 'It'#39's '#13#10'two lines'")
    lines.append("  end")
lines.append("end")
open(sys.argv[1], "wb").write(("\r\n".join(lines) + "\r\n").encode())
PY
"$ours" t2b "$work/form.txt" "$work/form.bin"
python3 - "$ours" "$theirs" "$work" <<'PY'
import os, statistics, subprocess, sys, time
ours, theirs, work = sys.argv[1:4]
text, binary = os.path.join(work, "form.txt"), os.path.join(work, "form.bin")
def run(program, mode, source):
    times = []
    for _ in range(5):
        start = time.perf_counter()
        subprocess.run([program, mode, source, os.path.join(work, "out")], check=True)
        times.append(time.perf_counter() - start)
    return statistics.median(times)
print("form of 10,000 components: text %.2f MB, binary %.2f MB" % (os.path.getsize(text) / 1e6, os.path.getsize(binary) / 1e6))
for mode, source in (("t2b", text), ("b2t", binary)):
    mb = os.path.getsize(source) / 1e6
    for name, program in (("library", ours), ("Free Pascal", theirs)):
        t = run(program, mode, source)
        print("%s %-12s %7.1f ms  %7.1f ms/MB" % (mode, name, t * 1000, t * 1000 / mb))
PY
