#!/usr/bin/env bash
# Sets up what is missing, builds the Windows programs, lays out a demo game folder in
# build/demo/game and opens the launcher there under Wine: on your display when there is one
# (close the window to finish), otherwise on a private Xvfb display, where the test driver
# plays the typical road (tick "FOV override", type 110, "Launch"), saves a screenshot as
# build/demo/screenshot.png and prints what the stand-in game received.
set -euo pipefail
# Wine's programs start with address-space randomization off (see cmake/wine-env.sh).
source "$(dirname "$0")/../cmake/wine-env.sh"
vesk_wine_no_aslr "$0" "$@"
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/setup.sh
cmake --preset mingw >/dev/null
cmake --build --preset mingw

build=$root/build/mingw
demo=$root/build/demo
game=$demo/game
rm -rf "$game"
mkdir -p "$game/base"
cp "$build/app/VeskLauncher.exe" "$game/VeskLauncher.exe"
cp "$build/tests/vesk_standin.exe" "$game/vesk.exe"   # stands in for the game
# The game's own configuration, which the maintenance buttons look after.
printf '%s\r\n' 'seta r_mode "4"' 'seta g_fov "90"' 'seta com_showFPS "0"' \
  'bind F12 "screenshot"' >"$game/base/veskconfig.cfg"
echo "Demo game folder: $game"

if [ -n "${DISPLAY:-}" ]; then
  # Your own display and window manager: a prefix of its own, with Wine's usual settings but a
  # desktop folder of its own, so that the demo's shortcuts stay out of your home.
  export VESK_USE_OWN_DISPLAY=1
  export VESK_WINEPREFIX=$demo/wineprefix-desktop
  vesk_wine_env
  [ -d "$WINEPREFIX" ] || wineboot -i >/dev/null 2>&1
  vesk_wine_fonts
  vesk_wine_own_desktop
  echo "Its desktop, where \"Create shortcut…\" offers to put a shortcut: $WINEPREFIX/drive_c/users/$(id -un)/Desktop"
  echo "Opening the launcher on $DISPLAY; close its window to finish."
  (cd "$game" && wine VeskLauncher.exe) || true
  wineserver -w >/dev/null 2>&1 || true
else
  export VESK_WINEPREFIX=$demo/wineprefix
  trap vesk_wine_down EXIT
  vesk_wine_up
  echo "No display: running on a private Xvfb display ($DISPLAY)."
  # The driver plays the user; the launcher runs where a player would start it.
  wine "$build/tests/e2e/vesk_demo.exe" "$game" "$demo/screenshot.bmp" </dev/null
  convert=/usr/bin/convert
  [ -x "$convert" ] || convert=convert
  "$convert" "$demo/screenshot.bmp" "$demo/screenshot.png"
  rm -f "$demo/screenshot.bmp"
  echo "Screenshot of the window before \"Launch\": $demo/screenshot.png"
  echo "Settings stored in $game/VeskLauncher.cfg; the game's record in $game/vesk-started.txt."
fi
