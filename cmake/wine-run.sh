#!/usr/bin/env bash
# Runs a Windows program under Wine in the build tree's private prefix and display.
# Used as CMAKE_CROSSCOMPILING_EMULATOR, so ctest puts it in front of every Windows test:
#   wine-run.sh [--prefix DIR] program [args]   DIR unless $VESK_WINEPREFIX names another
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine-env.sh"
vesk_wine_no_aslr "$0" "$@"
if [ "${1:-}" = --prefix ]; then
  export VESK_WINEPREFIX=${VESK_WINEPREFIX:-$2}
  shift 2
fi
vesk_wine_env
for arg in "$@"; do
  if [ "$arg" = --gtest_list_tests ]; then
    # ctest lists a program's cases before any fixture has brought up the display, and reads
    # the list through a pipe. A listing needs no display; its output goes to a file, so that
    # Wine's background processes do not hold ctest's pipe open; and Wine's line ends would
    # end up in the names.
    unset DISPLAY
    out=$(mktemp)
    wine "$@" >"$out" 2>/dev/null </dev/null
    status=$?
    tr -d '\r' <"$out"
    rm -f "$out"
    exit $status
  fi
done
# With the program's standard error on ctest's pipe, something of Wine's holds that pipe for a
# second after the program has ended, and ctest waits for it: a file takes it instead.
err=$(mktemp)
out=$(mktemp)
trap 'cat "$out"; cat "$err" >&2; rm -f "$out" "$err"' EXIT
wine "$@" >"$out" 2>"$err"
status=$?
# A program that crashed before printing leaves nothing else to read in ctest's log.
[ "$status" -eq 0 ] || echo "wine-run: $(basename "$1") ended with status $status" >>"$err"
# Under Wine a test program that overflowed its stack inside a window procedure has been seen to
# end with 0 after printing its failures: a run of cases passes only with GoogleTest's last word.
if [ "$status" -eq 0 ] && [[ " $* " == *" --gtest_filter="* ]] &&
  { ! tr -d '\r' <"$out" | grep -q '^\[  PASSED  \] [0-9]* tests\?\.$' ||
    tr -d '\r' <"$out" | grep -q '^\[  FAILED  \]'; }; then
  echo "wine-run: $(basename "$1") ended with 0 without GoogleTest's summary of passed cases" >>"$err"
  status=1
fi
exit "$status"
