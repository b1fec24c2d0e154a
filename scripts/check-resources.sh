#!/usr/bin/env bash
# Fails unless VeskLauncher.exe carries its manifest (common controls v6, per-monitor DPI
# awareness), the program icon with 48, 32 and 16 px images in 24-bit colour, and a version
# resource naming the product, version, copyright and company, the version also in the manifest.
#   check-resources.sh VeskLauncher.exe VERSION COPYRIGHT COMPANY   (as CMake passes them)
# Needs icoutils (wrestool, icotool).
set -euo pipefail
exe=$1
version=$2
copyright=$3
company=$4
# The manifest's version has four numbers.
quad=$(echo "$version.0.0.0" | cut -d. -f1-4)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
check() { if ! eval "$2"; then echo "missing: $1" >&2; status=1; fi; }

wrestool -x --raw --type=24 "$exe" >"$work/manifest.xml"
check "manifest with common controls v6" "grep -q 'Microsoft.Windows.Common-Controls' '$work/manifest.xml' && grep -q 'version=\"6.0.0.0\"' '$work/manifest.xml'"
check "manifest of version $quad" "grep -q 'name=\"Vesk.Launcher\" version=\"$quad\"' '$work/manifest.xml'"
check "manifest with per-monitor v2 DPI awareness" "grep -q 'PerMonitorV2, PerMonitor' '$work/manifest.xml' && grep -q 'true/pm' '$work/manifest.xml'"

wrestool -x --type=14 "$exe" >"$work/icon.ico"
icotool -l "$work/icon.ico" | tee "$work/icons.txt"
for size in 48 32 16; do
  check "${size} px icon in 24-bit colour" "grep -q -- '--width=$size --height=$size --bit-depth=24' '$work/icons.txt'"
done
check "exactly three icon images" "[ \$(wc -l <'$work/icons.txt') -eq 3 ]"

# Version strings are UTF-16; drop the zero bytes to read them.
wrestool -x --raw --type=16 "$exe" | tr -d '\000' >"$work/version.txt"
check "version resource with product name" "grep -q 'ProductNameVesk Launcher' '$work/version.txt'"
check "version resource with version $version" "grep -qF 'ProductVersion$version' '$work/version.txt' && grep -qF 'FileVersion$version' '$work/version.txt'"
check "version resource with copyright \"$copyright\"" "grep -qF 'LegalCopyright$copyright' '$work/version.txt'"
check "version resource with company \"$company\"" "grep -qF 'CompanyName$company' '$work/version.txt'"
[ $status -eq 0 ] && echo "resources of $(basename "$exe"): manifest, icon, version, copyright"
exit $status
