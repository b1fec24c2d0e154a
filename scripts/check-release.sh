#!/usr/bin/env bash
# Checks the release of the current commit (HEAD): scripts/release.sh in two fresh clones, in
# folders of different names and depths, with a different time zone and umask, must give the
# same VeskLauncher.exe, zip, versioned exe and SHA256SUMS byte for byte, and so must a second
# run over a dist/ whose zip has an extra entry and which holds an extra file; dist/ must hold
# just those three, each of mode 0644 also under umask 077, and `sha256sum -c SHA256SUMS` must
# pass there, and the README's own check in a folder holding only the zip or only the program
# with the sums; the zip must hold exactly the program, VeskLauncher-README.txt, -CHANGELOG.txt,
# -LICENSE.txt and -THIRD-PARTY.txt (never a README.txt of the game's; Windows line ends, the
# changelog in plain text starting with this version, with its sections, the notices covering
# what the linker put into the program) at the commit's time, of mode 0644, without extra
# fields; the README, the notices and the program's version resource must name the commit, the
# resource also LICENSE's copyright; release.sh must install only what the release needs
# (nothing of the tests', and the package of every tool it calls), and its build must not
# reach GoogleTest; and the zip's program must play the demo's typical road under Wine.
#   bash scripts/check-release.sh   (after the mingw preset is built: it uses its demo driver)
# Part of scripts/test.sh. Uncommitted changes are not in the clones, so they are not checked.
set -euo pipefail
# Wine's programs start with address-space randomization off (see cmake/wine-env.sh).
source "$(dirname "$0")/../cmake/wine-env.sh"
vesk_wine_no_aslr "$0" "$@"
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
alone=VeskLauncher-$version-win64.exe
zip=$one/dist/$name
exe=$one/build/release/stage/bin/VeskLauncher.exe
published=("dist/$name" "dist/$alone" dist/SHA256SUMS)
for file in "build/release/stage/bin/VeskLauncher.exe" "${published[@]}"; do
  cmp -s "$one/$file" "$two/$file" || fail "$file differs between the two builds"
done

# dist/ as published, and as downloaded it checks itself.
listing=$(cd "$one/dist" && LC_ALL=C ls -A | tr '\n' ' ')
[ "$listing" = "SHA256SUMS $alone $name " ] || fail "dist/ holds: $listing"
# As a packager publishes them: readable by all, whatever the umask of the build (the second
# clone's was 0077).
for clone in "$one" "$two"; do
  modes=$(export LC_ALL=C && cd "$clone/dist" && stat -c '%a %n' . * | tr '\n' ' ')
  [ "$modes" = "755 . 644 SHA256SUMS 644 $alone 644 $name " ] ||
    fail "modes in $clone/dist: $modes"
done
(cd "$one/dist" && sha256sum --quiet -c SHA256SUMS) || fail "sha256sum -c SHA256SUMS fails in dist/"
[ "$(wc -l <"$one/dist/SHA256SUMS")" -eq 2 ] || fail "SHA256SUMS does not hold two lines"

# Again over a dist/ that a stray hand changed: an extra entry in the zip, a file beside it.
echo "stray" >"$work/stray.txt"
(cd "$work" && zip -q "$zip" stray.txt)
echo "stray" >"$one/dist/stray.txt"
echo "== release again in $one, over a dist/ with an extra entry and file"
(cd "$one" && bash scripts/release.sh) | tail -4
for file in "${published[@]}"; do
  cmp -s "$one/$file" "$two/$file" || fail "$file differs after a release over an older dist/"
done
listing=$(cd "$one/dist" && LC_ALL=C ls -A | tr '\n' ' ')
[ "$listing" = "SHA256SUMS $alone $name " ] || fail "after a second release dist/ holds: $listing"

# Exactly these entries, in this order, no folders; none named as a game's own files are.
texts=(VeskLauncher-README.txt VeskLauncher-CHANGELOG.txt VeskLauncher-LICENSE.txt
  VeskLauncher-THIRD-PARTY.txt)
entries=$(unzip -Z1 "$zip" | tr '\n' ' ')
[ "$entries" = "VeskLauncher.exe ${texts[*]} " ] || fail "the zip holds: $entries"
# No extra field (owner, group, further times) in any entry.
extras=$(zipinfo -v "$zip" | grep -c 'length of extra field: *0 bytes' || true)
[ "$extras" -eq 5 ] || fail "only $extras of 5 entries are without extra fields"
# Each entry extracts readable by all, as the second clone's under its umask too.
for clone in "$one" "$two"; do
  modes=$(zipinfo -s "$clone/dist/$name" | awk '$1 ~ /^-/ {print $1}' | sort -u | tr '\n' ' ')
  [ "$modes" = "-rw-r--r-- " ] || fail "the entries of $clone's zip have modes: $modes"
done
# Every entry carries the commit's time (DOS times have two-second steps).
epoch=$(git log -1 --format=%ct "$commit")
allowed="$(TZ=UTC date -d "@$epoch" +%Y%m%d.%H%M%S) $(TZ=UTC date -d "@$((epoch + 1))" +%Y%m%d.%H%M%S)"
while read -r stamp; do
  case " $allowed " in *" $stamp "*) ;; *) fail "an entry's time $stamp is not the commit's ($allowed)" ;; esac
done < <(zipinfo -T "$zip" | awk '$1 ~ /^-/ {print $7}')

unzip -q "$zip" -d "$work/unpacked"
cmp -s "$work/unpacked/VeskLauncher.exe" "$exe" || fail "the zip's program is not the one built"
cmp -s "$one/dist/$alone" "$exe" || fail "$alone is not the program built"
grep -q 'CMAKE_BUILD_TYPE:STRING=MinSizeRel' "$one/build/release/CMakeCache.txt" ||
  fail "the release is not the MinSizeRel build"
x86_64-w64-mingw32-objdump -t "$exe" | grep -q 'no symbols' || fail "the program is not stripped"
# The player checks the unzipped program against the line of the program alone.
read -r sum _ < <(sha256sum "$work/unpacked/VeskLauncher.exe")
grep -qx "$sum  $alone" "$one/dist/SHA256SUMS" || fail "SHA256SUMS lacks the program's sum"
for text in "${texts[@]}"; do
  file=$work/unpacked/$text
  if [ ! -f "$file" ]; then
    fail "the zip has no $text"
    touch "$file"  # the checks below then say what it lacks
    continue
  fi
  lines=$(tr -cd '\n' <"$file" | wc -c)
  crlf=$(grep -c $'\r$' "$file" || true)
  [ "$lines" -gt 0 ] && [ "$lines" -eq "$crlf" ] || fail "$text: $crlf of $lines lines end in CR LF"
done
readme=$work/unpacked/VeskLauncher-README.txt
changelog=$work/unpacked/VeskLauncher-CHANGELOG.txt
notices=$work/unpacked/VeskLauncher-THIRD-PARTY.txt
# The commit it was built from, for a packager and a problem report: the README and the notices
# say it in full, the version resource in "Comments" and the start of it in "Product version".
for text in "$readme" "$notices"; do
  tr -d '\r' <"$text" | grep -qxF "Built from commit $commit." ||
    fail "$(basename "$text") does not say \"Built from commit $commit.\""
done
strings16=$(wrestool -x --raw --type=16 "$exe" | tr -d '\000')
grep -qF "CommentsBuilt from commit $commit." <<<"$strings16" ||
  fail "the program's version resource lacks Comments \"Built from commit $commit.\""
grep -qF "ProductVersion$version (commit ${commit:0:12})" <<<"$strings16" ||
  fail "the program's version resource lacks ProductVersion \"$version (commit ${commit:0:12})\""
grep -qF "(commit ${commit:0:12})" "$readme" ||
  fail "the README does not give the product version of this build"
# The notices cover what the linker put into the released program.
bash scripts/check-third-party.sh "$one/build/release/app/VeskLauncher.map" "$notices" ||
  fail "the notices do not cover what is linked into the program"

# release.sh installs what the release needs, and nothing of the tests' toolchain.
release_packages=" $(bash scripts/setup.sh --list release | tr '\n' ' ')"
for package in $(bash scripts/setup.sh --list); do
  case "$package" in
    wine* | xvfb | xauth | fonts-* | x11-utils | *gtest* | *gmock* | googletest | clang* | \
      libclang* | icoutils | imagemagick | librsvg2-bin | unzip)
      case "$release_packages " in *" $package "*) fail "release.sh installs $package, a test's" ;; esac ;;
  esac
done
for tool in cmake ninja x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-windres git zip; do
  package=$(dpkg -S "$(readlink -f "$(command -v "$tool")")" 2>/dev/null | cut -d: -f1)
  case "$release_packages " in
    *" $package "*) ;;
    *) fail "release.sh calls $tool (package ${package:-unknown}), which setup.sh release does not install" ;;
  esac
done
if grep -q 'googletest' "$one/build/release/CMakeCache.txt" || [ -e "$one/build/release/googletest" ]; then
  fail "the release's build reaches GoogleTest, which setup.sh release does not install"
fi
tr -d '\r' <"$work/unpacked/VeskLauncher-LICENSE.txt" | cmp -s - LICENSE ||
  fail "VeskLauncher-LICENSE.txt is not LICENSE"
copyright=$(grep -m1 '^Copyright ' LICENSE)
grep -qx 'MIT License' LICENSE || fail "LICENSE is not the MIT licence"
grep -qF "LegalCopyright$copyright" <<<"$strings16" ||
  fail "the program's version resource lacks LegalCopyright \"$copyright\""
# Plain text: no heading marks, code quotes, bold, links or underlined headings.
marks=$(grep -nE '^#|`|\*\*|__|\]\(|^[=-]{3,}' "$changelog" || true)
[ -z "$marks" ] || fail "the changelog holds Markdown marks: $marks"
[ "$(grep -m1 '^Version ' "$changelog" | cut -d' ' -f2)" = "$version" ] ||
  fail "the changelog does not start with version $version"
# This version's part has the sections players know, in their order.
sections=$(tr -d '\r' <"$changelog" | awk '/^Version /{n++} n==1' | grep -xE 'Added|Changed|Fixed' |
  tr '\n' ' ')
[ "$sections" = "Added Changed Fixed " ] || fail "version $version's sections are: $sections"
grep -q "Vesk Launcher $version" "$readme" || fail "the README does not name $version"
grep -q "$alone" "$readme" || fail "the README does not name $alone"

# The README's checks as written. Its Linux line, in a folder holding only the zip and the sums,
# and in one holding only the program alone and the sums.
check=$(tr -d '\r' <"$readme" | sed -n 's/^ *\(sha256sum .*\)$/\1/p')
if [ "$check" != "sha256sum -c --ignore-missing SHA256SUMS" ]; then
  fail "the README's Linux check is: $check"
else
  for file in "$name" "$alone"; do
    mkdir "$work/only-$file"
    cp "$one/dist/$file" "$one/dist/SHA256SUMS" "$work/only-$file/"
    if out=$(cd "$work/only-$file" && $check 2>&1); then
      echo "== $check, with only $file and SHA256SUMS: $out"
    else
      fail "\"$check\" fails with only $file and SHA256SUMS: $out"
    fi
  done
fi
# Its Windows lines hash the zip and the program, and each has a line in SHA256SUMS (the
# program in the zip by the program alone's).
hashed=$(tr -d '\r' <"$readme" | sed -n 's/^ *\(certutil -hashfile \|Get-FileHash \)\([^ ]*\).*/\2/p' |
  LC_ALL=C sort -u | tr '\n' ' ')
[ "$hashed" = "$name VeskLauncher.exe " ] || fail "the README's Windows checks hash: $hashed"
grep -q "  $name\$" "$one/dist/SHA256SUMS" || fail "SHA256SUMS has no line for $name"

# The tested program is the released one, when the tree is what was committed.
if [ -z "$(git status --porcelain --untracked-files=no)" ] && [ -f build/mingw/app/VeskLauncher.exe ]; then
  cmp -s "$exe" build/mingw/app/VeskLauncher.exe ||
    fail "the release differs from the mingw preset's VeskLauncher.exe"
else
  echo "(uncommitted changes: the mingw preset's VeskLauncher.exe is not compared with the release)"
fi

# The player's road with the zip's program under Wine: tick "FOV override", type 110, Launch.
export VESK_WINEPREFIX=$root/build/release-check/wineprefix
trap 'vesk_wine_down; rm -rf "$work"' EXIT
# Not under set -e: a wineserver left running by an earlier run makes `wineserver -p` fail.
vesk_wine_up || true
game=$work/game
mkdir -p "$game"
# The demo fails unless the game received the typical road's command line, as the tests have it.
out=$(wine "$root/build/mingw/tests/e2e/vesk_demo.exe" "$game" "$work/screenshot.bmp" \
  "$work/unpacked/VeskLauncher.exe" </dev/null 2>&1 | tr -d '\r') ||
  fail "the demo's road failed with the zip's program: $out"

if [ $failures -ne 0 ]; then
  echo "check-release: $failures check(s) failed" >&2
  exit 1
fi
echo "Release of $commit: exe, zip, $alone and SHA256SUMS the same from two clones and over an older dist/; sha256sum -c passes; zip holds $entries; its program played the typical road."
