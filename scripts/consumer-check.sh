#!/usr/bin/env bash
# Builds and runs the small project examples/consumer against the build in $1: straight from
# the build tree (find_package finds the build tree's package), then installed into a scratch
# prefix, with find_package(vyrkestrum) and with pkg-config.
set -euo pipefail
build="$(cd "$1" && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake -S examples/consumer -B "$work/from_build" -G Ninja -DCMAKE_PREFIX_PATH="$build" >/dev/null
cmake --build "$work/from_build" >/dev/null
"$work/from_build/consumer"

cmake --install "$build" --prefix "$work/prefix" >/dev/null
cmake -S examples/consumer -B "$work/consumer" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/consumer" >/dev/null
LD_LIBRARY_PATH="$work/prefix/lib" "$work/consumer/consumer"
PKG_CONFIG_PATH="$work/prefix/lib/pkgconfig" \
  g++ examples/consumer/main.cpp $(PKG_CONFIG_PATH="$work/prefix/lib/pkgconfig" pkg-config --cflags --libs vyrkestrum) \
  -o "$work/consumer_pc"
LD_LIBRARY_PATH="$work/prefix/lib" "$work/consumer_pc"
