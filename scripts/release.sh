#!/usr/bin/env bash
# Makes the release of this checkout in one go, on a fresh Debian 12 machine too: installs what
# is missing, builds VeskLauncher.exe (MinSizeRel, stripped) in build/release, installs it into
# build/release/stage, and packs dist/VeskLauncher-<version>-win64.zip (the program, README.txt,
# CHANGELOG.txt) and dist/SHA256SUMS (the zip and the program). Prints the zip's path, size and
# SHA-256.
#
# The same commit gives the same bytes wherever and whenever it is built: the program carries no
# time or build folder, and the zip's entries come in a fixed order with one fixed time,
# SOURCE_DATE_EPOCH (by default the commit's time), and without owners or extra fields.
#
# A script rather than CPack: CPack's ZIP writer stores each file's own time, owner and group in
# extra fields, and in CMake 3.25 only its DEB generator honours SOURCE_DATE_EPOCH; Info-ZIP's
# zip with -X stores no extra field, and takes the time and order it is given.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/setup.sh

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  if ! SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null); then
    echo "release: not a git checkout; set SOURCE_DATE_EPOCH to the release's time" >&2
    exit 1
  fi
fi
export SOURCE_DATE_EPOCH
if [ -n "$(git status --porcelain 2>/dev/null)" ]; then
  echo "release: note: the checkout has uncommitted changes, and they are in this build" >&2
fi

build=$root/build/release
stage=$build/stage
cmake --preset release >/dev/null
cmake --build --preset release
rm -rf "$stage"
cmake --install "$build" --prefix "$stage" >/dev/null

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
# The changelog starts with the version it ships with.
first=$(sed -n 's/^## \([^ ]*\).*/\1/p' "$root/CHANGELOG.md" | head -1)
if [ "$first" != "$version" ]; then
  echo "release: CHANGELOG.md starts with version '$first', not with $version" >&2
  exit 1
fi

name=VeskLauncher-$version-win64.zip
dist=$root/dist
pack=$(mktemp -d)
trap 'rm -rf "$pack"' EXIT
files=(VeskLauncher.exe README.txt CHANGELOG.txt)
cp "$stage/bin/VeskLauncher.exe" "$stage/doc/README.txt" "$stage/doc/CHANGELOG.txt" "$pack/"
chmod 0644 "${files[@]/#/$pack/}"
touch -d "@$SOURCE_DATE_EPOCH" "${files[@]/#/$pack/}"
mkdir -p "$dist"
rm -f "$dist/$name" "$dist/SHA256SUMS"
# zip stores local time: UTC makes it the same everywhere. -X: no owner, group or extra times;
# -D: no folder entries.
(cd "$pack" && TZ=UTC zip -X -D -q "$dist/$name" "${files[@]}")
(cd "$dist" && sha256sum "$name") >"$dist/SHA256SUMS"
(cd "$pack" && sha256sum VeskLauncher.exe) >>"$dist/SHA256SUMS"

echo "Release $version: $dist/$name"
echo "  size: $(stat -c %s "$dist/$name") bytes"
echo "  SHA-256: $(sha256sum "$dist/$name" | cut -d' ' -f1)"
echo "  checksums of the zip and of VeskLauncher.exe: $dist/SHA256SUMS"
