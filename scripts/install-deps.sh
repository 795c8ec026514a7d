#!/usr/bin/env bash
# Installs what building, testing and benchmarking the library needs on Debian 12.
set -euo pipefail
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
packages=(
  cmake ninja-build g++ pkg-config python3
  googletest libgtest-dev libbenchmark-dev
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix wine wine64
  ccache zlib1g-dev libssl-dev libboost-dev libre2-dev libisal-dev x11-common
  clang libclang-rt-14-dev binutils-mingw-w64-x86-64 dpkg-dev file
  libglib2.0-bin gvfs dbus
  libfreetype-dev libfontconfig-dev libpng-dev libcairo2-dev libqpdf-dev libcups2-dev cups-daemon cups-client libx11-dev fonts-dejavu-core
  poppler-utils qpdf imagemagick xdg-utils trash-cli zenity xvfb xauth xdotool
  libfiu-dev fiu-utils
  fp-compiler fp-units-rtl
  python3-pandas libxml2-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
