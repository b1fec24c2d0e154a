#!/usr/bin/env bash
# Makes resources/VeskLauncher.ico from resources/icon.svg: 48, 32 and 16 px images in true
# 24-bit colour with a transparency mask. Debian's icotool writes real 24-bit entries with
# -b 24 (ImageMagick would write 32-bit ones). Needs librsvg2-bin and icoutils.
set -euo pipefail
cd "$(dirname "$0")/.."
svg=resources/icon.svg
ico=resources/VeskLauncher.ico
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pngs=()
for size in 48 32 16; do
  rsvg-convert -w "$size" -h "$size" -f png -o "$work/icon-$size.png" "$svg"
  pngs+=("$work/icon-$size.png")
done
icotool -c -b 24 -o "$ico" "${pngs[@]}"
icotool -l "$ico"
