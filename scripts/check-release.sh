#!/usr/bin/env bash
# Checks the release of the current commit (HEAD): scripts/release.sh in two fresh clones, in
# folders of different names and depths, with a different time zone and umask, must give the
# same VeskLauncher.exe, zip and SHA256SUMS byte for byte; the zip must hold exactly the
# program, README.txt and CHANGELOG.txt (Windows line ends, the changelog starting with this
# version) at the commit's time without extra fields; and the zip's program must play the
# demo's typical road under Wine.
#   bash scripts/check-release.sh   (after the mingw preset is built: it uses its demo driver)
# Part of scripts/test.sh. Uncommitted changes are not in the clones, so they are not checked.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
commit=$(git rev-parse HEAD)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "check-release: $*" >&2; failures=$((failures + 1)); }

one=$work/one/vesk
two=$work/second/place/launcher-copy
for clone in "$one" "$two"; do
  git clone --quiet --no-checkout "$root" "$clone"
  git -C "$clone" checkout --quiet --detach "$commit"
done
echo "== release in $one"
(cd "$one" && bash scripts/release.sh) | tail -4
echo "== release in $two"
(cd "$two" && umask 0077 && TZ=Pacific/Chatham bash scripts/release.sh) | tail -4

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$one/build/release/CMakeCache.txt")
name=VeskLauncher-$version-win64.zip
zip=$one/dist/$name
exe=$one/build/release/stage/bin/VeskLauncher.exe
for file in "build/release/stage/bin/VeskLauncher.exe" "dist/$name" dist/SHA256SUMS; do
  cmp -s "$one/$file" "$two/$file" || fail "$file differs between the two builds"
done

# Exactly these entries, in this order, no folders.
entries=$(unzip -Z1 "$zip" | tr '\n' ' ')
[ "$entries" = "VeskLauncher.exe README.txt CHANGELOG.txt " ] || fail "the zip holds: $entries"
# No extra field (owner, group, further times) in any entry.
extras=$(zipinfo -v "$zip" | grep -c 'length of extra field: *0 bytes' || true)
[ "$extras" -eq 3 ] || fail "only $extras of 3 entries are without extra fields"
# Every entry carries the commit's time (DOS times have two-second steps).
epoch=$(git log -1 --format=%ct "$commit")
allowed="$(TZ=UTC date -d "@$epoch" +%Y%m%d.%H%M%S) $(TZ=UTC date -d "@$((epoch + 1))" +%Y%m%d.%H%M%S)"
while read -r stamp; do
  case " $allowed " in *" $stamp "*) ;; *) fail "an entry's time $stamp is not the commit's ($allowed)" ;; esac
done < <(zipinfo -T "$zip" | awk '$1 ~ /^-/ {print $7}')

unzip -q "$zip" -d "$work/unpacked"
cmp -s "$work/unpacked/VeskLauncher.exe" "$exe" || fail "the zip's program is not the one built"
grep -q 'CMAKE_BUILD_TYPE:STRING=MinSizeRel' "$one/build/release/CMakeCache.txt" ||
  fail "the release is not the MinSizeRel build"
x86_64-w64-mingw32-objdump -t "$exe" | grep -q 'no symbols' || fail "the program is not stripped"
read -r sum _ < <(sha256sum "$work/unpacked/VeskLauncher.exe")
grep -qx "$sum  VeskLauncher.exe" "$one/dist/SHA256SUMS" || fail "SHA256SUMS lacks the program's sum"
(cd "$one/dist" && sha256sum --quiet -c --ignore-missing SHA256SUMS) || fail "SHA256SUMS does not match the zip"
for text in README.txt CHANGELOG.txt; do
  file=$work/unpacked/$text
  lines=$(tr -cd '\n' <"$file" | wc -c)
  crlf=$(grep -c $'\r$' "$file" || true)
  [ "$lines" -gt 0 ] && [ "$lines" -eq "$crlf" ] || fail "$text: $crlf of $lines lines end in CR LF"
done
grep -q "^## $version " "$work/unpacked/CHANGELOG.txt" || fail "CHANGELOG.txt has no entry for $version"
[ "$(grep -m1 '^## ' "$work/unpacked/CHANGELOG.txt" | cut -d' ' -f2)" = "$version" ] ||
  fail "CHANGELOG.txt does not start with $version"
grep -q "Vesk Launcher $version" "$work/unpacked/README.txt" || fail "README.txt does not name $version"

# The tested program is the released one, when the tree is what was committed.
if [ -z "$(git status --porcelain --untracked-files=no)" ] && [ -f build/mingw/app/VeskLauncher.exe ]; then
  cmp -s "$exe" build/mingw/app/VeskLauncher.exe ||
    fail "the release differs from the mingw preset's VeskLauncher.exe"
else
  echo "(uncommitted changes: the mingw preset's VeskLauncher.exe is not compared with the release)"
fi

# The player's road with the zip's program under Wine: tick "FOV override", type 110, Launch.
export VESK_WINEPREFIX=$root/build/release-check/wineprefix
source "$root/cmake/wine-env.sh"
trap 'vesk_wine_down; rm -rf "$work"' EXIT
# Not under set -e: a wineserver left running by an earlier run makes `wineserver -p` fail.
vesk_wine_up || true
game=$work/game
mkdir -p "$game"
if out=$(wine "$root/build/mingw/tests/e2e/vesk_demo.exe" "$game" "$work/screenshot.bmp" \
    "$work/unpacked/VeskLauncher.exe" </dev/null 2>&1 | tr -d '\r'); then
  echo "$out" | grep -q '^vesk.exe +seta g_fov 110 +seta g_tips 1 +seta com_showFPS 0 $' ||
    fail "the game received another command line: $out"
else
  fail "the demo's road failed with the zip's program: $out"
fi

if [ $failures -ne 0 ]; then
  echo "check-release: $failures check(s) failed" >&2
  exit 1
fi
echo "Release of $commit: exe, zip and SHA256SUMS the same from two clones; zip holds $entries; its program played the typical road."
