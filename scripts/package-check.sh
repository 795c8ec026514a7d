#!/usr/bin/env bash
# Makes the packages with cpack and checks them as a user meets them:
#   scripts/package-check.sh deb build/native    the Debian package: contents and declared
#       dependencies (dpkg-deb -c, -I), installed with dpkg -i, the consumer project
#       (examples/consumer) built against it with CMake and with pkg-config and run, removed
#       with dpkg -r
#   scripts/package-check.sh zip build/windows   the Windows zip: contents, the consumer built
#       against the unpacked zip with MinGW-w64 and run under Wine (WINEPREFIX as set)
set -euo pipefail
cd "$(dirname "$0")/.."
kind="$1"
build="$(cd "$2" && pwd)"
work=$(mktemp -d)
cleanup() { rm -rf "$work"; }
trap cleanup EXIT
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

fail() {
  echo "package-check: $*" >&2
  exit 1
}

# Every name given must be listed in the contents text $1.
expect_files() {
  local contents="$1"
  shift
  local f pattern
  for f in "$@"; do
    # The name as a literal inside the pattern: "libstdc++" holds regex characters.
    pattern=$(printf '%s' "$f" | sed 's/[][\.*^$+?(){}|]/\\&/g')
    grep -qE "(^|[ /])${pattern}\$" <<<"$contents" || fail "the package lacks $f"
  done
}

case "$kind" in
  deb)
    rm -rf "$build/packages"
    (cd "$build" && cpack -G DEB >/dev/null)
    deb=$(ls "$build"/packages/vyrkestrum_*.deb)
    contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
    expect_files "$contents" ./usr/lib/libvyrkestrum_rt.so ./usr/lib/vyrkestrum/libvyrkestrum_reg.so \
      ./usr/include/vyrkestrum/VYR_vyrbase.h ./usr/include/vyrkestrum/version.h \
      ./usr/lib/cmake/vyrkestrum/vyrkestrumConfig.cmake ./usr/lib/cmake/vyrkestrum/vyrkestrumTargets.cmake \
      ./usr/lib/pkgconfig/vyrkestrum.pc
    depends=$(dpkg-deb -f "$deb" Depends)
    for dep in libc6 libstdc++6 libgcc-s1; do
      grep -q "$dep" <<<"$depends" || fail "the package does not declare $dep (Depends: $depends)"
    done
    dpkg-deb -I "$deb" | grep -E '^ (Package|Version|Depends):'

    $SUDO dpkg -i "$deb" >/dev/null
    trap '$SUDO dpkg -r vyrkestrum >/dev/null 2>&1 || true; cleanup' EXIT
    cmake -S examples/consumer -B "$work/consumer" -G Ninja >/dev/null
    grep -q "vyrkestrum_DIR:PATH=/usr/lib/cmake/vyrkestrum" "$work/consumer/CMakeCache.txt" ||
      fail "the consumer did not find the installed package"
    cmake --build "$work/consumer" >/dev/null
    "$work/consumer/consumer"
    g++ -std=c++20 examples/consumer/main.cpp $(pkg-config --cflags --libs vyrkestrum) -o "$work/consumer_pc"
    "$work/consumer_pc"
    $SUDO dpkg -r vyrkestrum >/dev/null
    [ ! -e /usr/lib/libvyrkestrum_rt.so ] || fail "dpkg -r left /usr/lib/libvyrkestrum_rt.so behind"
    echo "package-check: $(basename "$deb") installs, builds a consumer, runs and removes cleanly"
    ;;
  zip)
    rm -rf "$build/packages"
    (cd "$build" && cpack -G ZIP >/dev/null)
    zip=$(ls "$build"/packages/vyrkestrum-*-win64.zip)
    mkdir "$work/pkg"
    (cd "$work/pkg" && cmake -E tar xf "$zip")
    contents=$(cd "$work/pkg" && find . -type f)
    expect_files "$contents" ./bin/vyrkestrum_rt.dll ./bin/vyrkestrum_reg.dll ./bin/libstdc++-6.dll \
      ./lib/libvyrkestrum_rt.dll.a ./include/vyrkestrum/VYR_vyrbase.h ./include/vyrkestrum/version.h \
      ./lib/cmake/vyrkestrum/vyrkestrumConfig.cmake ./lib/pkgconfig/vyrkestrum.pc
    # The toolchain file searches only the MinGW root; the package's directory is named directly.
    cmake -S examples/consumer -B "$work/consumer" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-posix.cmake" \
      -Dvyrkestrum_DIR="$work/pkg/lib/cmake/vyrkestrum" >/dev/null
    cmake --build "$work/consumer" >/dev/null
    cp "$work"/pkg/bin/*.dll "$work/consumer/"
    (cd "$work/consumer" && wine consumer.exe)
    echo "package-check: $(basename "$zip") builds a consumer with MinGW-w64 that runs under Wine"
    ;;
  *)
    echo "usage: $0 deb|zip BUILD_DIR" >&2
    exit 2
    ;;
esac
