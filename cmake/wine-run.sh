#!/usr/bin/env bash
# Runs a Windows program under Wine in the build tree's private prefix and display.
# Used as CMAKE_CROSSCOMPILING_EMULATOR, so ctest puts it in front of every Windows test.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine-env.sh"
vesk_wine_env
exec wine "$@"
