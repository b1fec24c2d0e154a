#!/usr/bin/env bash
# Makes the release of this checkout in one go, on a fresh Debian 12 machine too: installs what
# is missing to build it (not the tests' Wine and display), builds VeskLauncher.exe (MinSizeRel,
# stripped) in build/release, installs it into build/release/stage, and makes dist/ anew with
# what is published: VeskLauncher-<version>-win64.zip (the program, VeskLauncher-README.txt,
# -CHANGELOG.txt, -LICENSE.txt, -THIRD-PARTY.txt: a player extracts it into the game folder,
# whose own README.txt it must not replace), the program alone as
# VeskLauncher-<version>-win64.exe, and SHA256SUMS over both, each of mode 0644 whatever the
# umask. Anything else in dist/ goes. Prints the path, size and SHA-256 of each.
#
# The same commit gives the same bytes wherever and whenever it is built: the program carries no
# time or build folder, only the commit it is of (in its version resource and the README), and
# the zip's entries come in a fixed order with one fixed time, SOURCE_DATE_EPOCH (by default the
# commit's time), and without owners or extra fields. A source that is no git checkout names its
# commit in VESK_COMMIT and its time in SOURCE_DATE_EPOCH.
#
# A script rather than CPack: CPack's ZIP writer stores each file's own time, owner and group in
# extra fields, and in CMake 3.25 only its DEB generator honours SOURCE_DATE_EPOCH; Info-ZIP's
# zip with -X stores no extra field, and takes the time and order it is given.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/setup.sh release

# Only this source's own checkout tells its commit and time: an archive unpacked inside another
# checkout must say them.
checkout=false
[ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$(pwd -P)" ] && checkout=true
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  if ! $checkout || ! SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null); then
    echo "release: not a git checkout; set SOURCE_DATE_EPOCH to the release's time" >&2
    exit 1
  fi
fi
export SOURCE_DATE_EPOCH
if [ -z "${VESK_COMMIT:-}" ] && ! $checkout; then
  echo "release: not a git checkout; set VESK_COMMIT to the commit this source is" >&2
  exit 1
fi
if [ -n "$(git status --porcelain 2>/dev/null)" ]; then
  echo "release: note: the checkout has uncommitted changes, and they are in this build" >&2
fi

build=$root/build/release
stage=$build/stage
cmake --preset release -DVESK_COMMIT="${VESK_COMMIT:-}" >/dev/null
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
exe=VeskLauncher-$version-win64.exe
dist=$root/dist
pack=$(mktemp -d)
trap 'rm -rf "$pack"' EXIT
texts=(VeskLauncher-README.txt VeskLauncher-CHANGELOG.txt VeskLauncher-LICENSE.txt
  VeskLauncher-THIRD-PARTY.txt)
files=(VeskLauncher.exe "${texts[@]}")
cp "$stage/bin/VeskLauncher.exe" "${texts[@]/#/$stage/doc/}" "$pack/"
chmod 0644 "${files[@]/#/$pack/}"
touch -d "@$SOURCE_DATE_EPOCH" "${files[@]/#/$pack/}"
# Made in a folder of its own and only then put in dist/, so that nothing already there (an
# older zip that zip would add to, a stray file) reaches what is published.
mkdir "$pack/dist"
# zip stores local time: UTC makes it the same everywhere. -X: no owner, group or extra times;
# -D: no folder entries.
(cd "$pack" && TZ=UTC zip -X -D -q "$pack/dist/$name" "${files[@]}")
cp -p "$pack/VeskLauncher.exe" "$pack/dist/$exe"
touch -d "@$SOURCE_DATE_EPOCH" "$pack/dist/$name"
(cd "$pack/dist" && sha256sum "$name" "$exe" >SHA256SUMS)
rm -rf "$dist"
# What a packager publishes as it is: readable by all, whatever the umask (zip and the sums
# were made with its mode, 0600 under umask 077).
install -d -m 0755 "$dist"
install -p -m 0644 "$pack/dist/$name" "$pack/dist/$exe" "$pack/dist/SHA256SUMS" "$dist/"

echo "Release $version in $dist:"
for file in "$name" "$exe"; do
  echo "  $file: $(stat -c %s "$dist/$file") bytes, SHA-256 $(sha256sum "$dist/$file" | cut -d' ' -f1)"
done
echo "  SHA256SUMS over both (check with: cd dist && sha256sum -c --ignore-missing SHA256SUMS)"
