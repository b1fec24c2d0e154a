#!/usr/bin/env bash
# A player who may not write in the game folder. The tests run as root, who writes anywhere, so
# Wine runs here as the unprivileged user nobody, with a prefix and a display of its own, on a
# game folder that root owns.
#   unprivileged.sh up|down DIR                      the prefix for the build DIR (a fixture)
#   unprivileged.sh run DIR E2E LAUNCHER GAME SETTINGS
#                                                    the e2e cases UnwritableFolder.* in it, with
#                                                    the player's file that SETTINGS prints
set -u
source_cmake=$(cd "$(dirname "$0")/../../cmake" && pwd)
mode=$1 build_dir=$2
# nobody must reach everything it runs, but the checkout may sit in a folder only root may
# enter (a fresh clone under mktemp -d, say). So its prefix, home, the Wine scripts and the
# test programs live in a folder of their own under /tmp, named after DIR so that up, run and
# down of one build meet there; the game folder is made under /tmp too.
dir=/tmp/vesk-unprivileged-$(printf '%s' "$build_dir" | sha256sum | cut -c1-16)
here=$dir/cmake
as_nobody() {
  setpriv --reuid=nobody --regid=nogroup --clear-groups \
    env HOME="$dir/home" VESK_WINEPREFIX="$dir/prefix" "$@"
}
case "$mode" in
  up)
    mkdir -p "$dir/home" "$dir/prefix" "$here"
    cp "$source_cmake/wine-env.sh" "$source_cmake/wine-run.sh" "$here/"
    chmod 755 "$dir"
    chown -R nobody:nogroup "$dir"
    cd "$dir" && as_nobody bash "$here/wine-env.sh" up
    ;;
  down)
    # The prefix is some 700 MB outside the build folder: it goes with the run, or every
    # checkout that ran the tests would leave one behind in /tmp.
    (cd "$dir" && as_nobody bash "$here/wine-env.sh" down)
    rm -rf "$dir"
    ;;
  run)
    e2e=$dir/$(basename "$3") launcher=$4 game=$5 settings=$dir/$(basename "$6")
    rm -f "$e2e" "$settings" && cp "$3" "$e2e" && cp "$6" "$settings"
    chmod 755 "$e2e" "$settings"
    folder=$(mktemp -d /tmp/vesk-unwritable.XXXXXX)
    trap 'rm -rf "$folder"' EXIT
    chmod 755 "$folder"
    cp "$launcher" "$folder/VeskLauncher.exe"
    cp "$game" "$folder/vesk.exe"
    # The player's file as the tests' own fixture has it (tests/support/settings_files.h),
    # printed as nobody and put in place by root, whose folder it is.
    cd "$dir" || exit 1
    as_nobody bash "$here/wine-run.sh" "$settings" >"$folder/VeskLauncher.cfg" || {
      echo "the player's settings were not printed" >&2; exit 1
    }
    before=$(sha256sum "$folder/VeskLauncher.cfg")
    # The folder as Wine names it: drive Z: is the Linux root.
    as_nobody env VESK_E2E_UNWRITABLE_FOLDER="Z:${folder//\//\\}" \
      bash "$here/wine-run.sh" "$e2e" --gtest_filter='UnwritableFolder.*' --gtest_brief=1
    status=$?
    # Seen from outside as well: the file byte for byte, nothing beside it.
    if [ "$(sha256sum "$folder/VeskLauncher.cfg")" != "$before" ]; then
      echo "VeskLauncher.cfg changed" >&2; status=1
    fi
    names=$(cd "$folder" && ls -A | tr '\n' ' ')
    if [ "$names" != "VeskLauncher.cfg VeskLauncher.exe vesk.exe " ]; then
      echo "the game folder holds: $names" >&2; status=1
    fi
    exit $status
    ;;
  *) echo "usage: $0 up|down|run DIR ..." >&2; exit 2 ;;
esac
