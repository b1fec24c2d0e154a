#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks, with apt-get. Idempotent.
#   setup.sh            everything: the release's build and the tests' toolchain
#   setup.sh release    only what scripts/release.sh needs to build and pack the release
#   setup.sh --list [release]   prints the packages, one a line, and installs nothing
set -euo pipefail
# The release: CMake and Ninja, the cross compiler (which brings the mingw-w64 runtime and
# winpthreads, whose copyright files the release's notices come from), git for the commit and
# its time, zip to pack.
release=(cmake ninja-build g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 git zip)
# The tests: the native build and GoogleTest, Wine on a private Xvfb display with Wine's fonts,
# the resource and icon tools, clang for the fuzz target and the lint, unzip for the release
# check.
tests=(g++ libgtest-dev libgmock-dev googletest wine wine64 fonts-wine fonts-dejavu-extra xvfb
  xauth icoutils x11-utils librsvg2-bin imagemagick clang libclang-rt-14-dev clang-format
  clang-tidy unzip)

list=false
if [ "${1:-}" = --list ]; then
  list=true
  shift
fi
case "${1:-}" in
  release) packages=("${release[@]}") ;;
  "") packages=("${release[@]}" "${tests[@]}") ;;
  *) echo "setup.sh: unknown set '$1' (none for everything, or release)" >&2; exit 2 ;;
esac
if $list; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
