#!/usr/bin/env bash
# Cross-checks form streaming with an independent implementation: Free Pascal's classes unit,
# used as a black box through a small program (tests/crosscheck/forms_fpc.pas) with the same
# command line as the library's vyr_forms_crosscheck (tests/crosscheck/forms_crosscheck.cpp).
#  1. text to binary: every form of a generated corpus (tests/crosscheck/forms_corpus.py, every
#     value kind) converts to the same bytes with both;
#  2. binary to text: on the part of the corpus where Free Pascal writes the platform's text
#     (objects, integers, identifiers, sets, short strings; see docs/host-streaming.md for the
#     rest), both write the same text (Free Pascal ends lines with LF on POSIX: compared as CR LF);
#  3. components: each writes a form of two components declaring the same published
#     properties; the two files are the same bytes, and each reads the other's back with the
#     same property values.
# Needs build/native (vyr_forms_crosscheck); without fpc the check is skipped with a message.
# Usage: bash scripts/check-forms-crosscheck.sh [build dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/native}
ours="$build/bin/vyr_forms_crosscheck"
[ -x "$ours" ] || { echo "missing $ours: build the native preset first" >&2; exit 1; }
if ! command -v fpc >/dev/null 2>&1; then
  echo "forms cross-check: skipped (fpc not installed; scripts/install-deps.sh installs it)"
  exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fpc -O2 -FE"$work" -FU"$work" tests/crosscheck/forms_fpc.pas >"$work/fpc.log" 2>&1 ||
  { cat "$work/fpc.log" >&2; exit 1; }
theirs="$work/forms_fpc"
python3 tests/crosscheck/forms_corpus.py "$work/corpus"

passed=0
failed=0
fail() {
  echo "FAILED: $*" >&2
  failed=$((failed + 1))
}

# 1. Text to binary, the whole corpus.
for text in "$work"/corpus/t2b/*.txt "$work"/corpus/b2t/*.txt; do
  "$ours" t2b "$text" "$text.ours.bin" || { fail "library t2b $text"; continue; }
  "$theirs" t2b "$text" "$text.fpc.bin" || { fail "fpc t2b $text"; continue; }
  if cmp -s "$text.ours.bin" "$text.fpc.bin"; then
    passed=$((passed + 1))
  else
    fail "text to binary differs: $(basename "$(dirname "$text")")/$(basename "$text")"
    cmp "$text.ours.bin" "$text.fpc.bin" | head -1 >&2 || true
  fi
done

# 2. Binary to text, where Free Pascal writes the platform's text.
for text in "$work"/corpus/b2t/*.txt; do
  bin="$text.ours.bin"
  [ -f "$bin" ] || continue
  "$ours" b2t "$bin" "$bin.ours.txt" || { fail "library b2t $bin"; continue; }
  "$theirs" b2t "$bin" "$bin.fpc.txt" || { fail "fpc b2t $bin"; continue; }
  sed 's/$/\r/' "$bin.fpc.txt" >"$bin.fpc.crlf.txt"
  if cmp -s "$bin.ours.txt" "$bin.fpc.crlf.txt"; then
    passed=$((passed + 1))
  else
    fail "binary to text differs: b2t/$(basename "$text")"
    diff "$bin.ours.txt" "$bin.fpc.crlf.txt" | head -5 >&2 || true
  fi
done

# 3. Components written by one and read by the other.
"$ours" write "$work/ours.bin"
"$theirs" write "$work/fpc.bin"
if cmp -s "$work/ours.bin" "$work/fpc.bin"; then passed=$((passed + 1)); else fail "written forms differ"; fi
"$ours" read "$work/ours.bin" >"$work/ours-by-ours.txt"
"$theirs" read "$work/fpc.bin" >"$work/fpc-by-fpc.txt"
"$ours" read "$work/fpc.bin" >"$work/fpc-by-ours.txt"
"$theirs" read "$work/ours.bin" >"$work/ours-by-fpc.txt"
for pair in "ours-by-ours fpc-by-ours" "fpc-by-fpc ours-by-fpc" "ours-by-ours fpc-by-fpc"; do
  set -- $pair
  if cmp -s "$work/$1.txt" "$work/$2.txt"; then
    passed=$((passed + 1))
  else
    fail "component values differ: $1 / $2"
    diff "$work/$1.txt" "$work/$2.txt" >&2 || true
  fi
done

echo "forms cross-check: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
