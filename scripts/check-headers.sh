#!/usr/bin/env bash
# Checks that every public header compiles on its own: for each include/vyrkestrum/**/*.h a
# one-line source that includes only it is compiled with g++ -fsyntax-only (the Windows build
# sees every header with its dllimport marks anyway). It also checks that the
# opening comment of every public header names its docs page (docs/<page>.md), and that the page
# exists.
#   scripts/check-headers.sh
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

compilers=("${CXX:-g++}")

mapfile -t headers < <(cd include && find vyrkestrum -name '*.h' | sort)
for header in "${headers[@]}"; do
  source="$work/$(tr '/.' '__' <<<"$header").cpp"
  printf '#include "%s"\n' "$header" >"$source"
done

failed=0
for header in "${headers[@]}"; do
  pages=$(awk '/^#pragma once/ {exit} {print}' "include/$header" | grep -o 'docs/[A-Za-z0-9_.-]*\.md' || true)
  if [ -z "$pages" ]; then
    echo "check-headers: the opening comment of include/$header names no docs page (// Docs: docs/<page>.md)" >&2
    failed=1
  fi
  for page in $pages; do
    [ -f "$page" ] || { echo "check-headers: include/$header names $page, which does not exist" >&2; failed=1; }
  done
done

for cxx in "${compilers[@]}"; do
  # One compiler process per header, two at a time; each failure names its header.
  if ! find "$work" -name '*.cpp' -print0 |
       xargs -0 -P 2 -I{} sh -c '"$1" -std=c++20 -fsyntax-only -Wall -Wextra -Werror -Iinclude "$2" ||
                                  { echo "check-headers: $(head -1 "$2" | cut -d\" -f2) does not compile on its own ($1)" >&2; exit 1; }' \
                            sh "$cxx" {}; then
    failed=1
  fi
done
[ "$failed" -eq 0 ] || exit 1
echo "check-headers: ${#headers[@]} public headers compile on their own (${compilers[*]})"
