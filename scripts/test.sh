#!/usr/bin/env bash
# Sets up what is missing, builds every preset and runs every test. Fails on the first failure.
set -euo pipefail
# Wine's programs start with address-space randomization off (see cmake/wine-env.sh).
source "$(dirname "$0")/../cmake/wine-env.sh"
vesk_wine_no_aslr "$0" "$@"
cd "$(dirname "$0")/.."
bash scripts/setup.sh
echo "== format"
bash scripts/check-format.sh
# The fuzz preset's test is the short fuzz run (about two minutes).
for preset in native sanitize mingw fuzz; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
# The README's first command, as it runs without a display: the driver plays the typical road.
echo "== demo"
env -u DISPLAY bash scripts/demo.sh
echo "== release (two clean builds of HEAD, compared)"
bash scripts/check-release.sh
echo "All tests passed."
