#!/usr/bin/env bash
# Benchmarks the release build of VeskLauncher.exe against two plain Win32 baselines under
# Wine on a private Xvfb display, and reports its stripped size and imported DLLs.
#   bash scripts/bench.sh [RUNS]     (default 25 runs of each; at least 20 for a valid result)
#   bash scripts/bench.sh --breakdown [RUNS]
#                                    the same with the launcher and the window baseline built
#                                    with timing marks (preset mingw-timing), adding where each
#                                    start goes, mark by mark; its figures are not the release's
# The table is printed and written to build/bench/results.txt (raw samples: build/bench/runs.csv).
# Not part of the tests: timings depend on the machine and on what else runs on it.
set -euo pipefail
# Wine's programs start with address-space randomization off (see cmake/wine-env.sh).
source "$(dirname "$0")/../cmake/wine-env.sh"
vesk_wine_no_aslr "$0" "$@"
cd "$(dirname "$0")/.."
root=$PWD
breakdown=
if [ "${1:-}" = --breakdown ]; then
  breakdown=1
  shift
fi
runs=${1:-25}

cmake --preset mingw >/dev/null
cmake --build --preset mingw --target bench_driver
variant=()
if [ -n "$breakdown" ]; then
  cmake --preset mingw-timing >/dev/null
  cmake --build --preset mingw-timing --target VeskLauncher bench_baseline_window
fi

build=$root/build/mingw
out=$root/build/bench
mkdir -p "$out"
config=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")

# Size and imports of the executable as shipped, from a stripped copy.
objdump=x86_64-w64-mingw32-objdump
launcher=$build/app/VeskLauncher.exe
cp "$launcher" "$out/VeskLauncher.stripped.exe"
x86_64-w64-mingw32-strip "$out/VeskLauncher.stripped.exe"
built_bytes=$(stat -c %s "$launcher")
stripped_bytes=$(stat -c %s "$out/VeskLauncher.stripped.exe")
imports=$("$objdump" -p "$out/VeskLauncher.stripped.exe" | awk '/DLL Name:/ {print $3}' | sort -f | tr '\n' ' ')
size_ok=met
[ "$stripped_bytes" -le $((512 * 1024)) ] || size_ok=MISSED
imports_ok=met
bash scripts/check-imports.sh "$objdump" "$out/VeskLauncher.stripped.exe" >/dev/null 2>&1 || imports_ok=MISSED

# A prefix of its own, so that the tests' prefixes and displays are left alone; the wineserver
# stays up for the whole run.
export VESK_WINEPREFIX=$build/bench-prefix
trap vesk_wine_down EXIT
# Not under set -e: a wineserver left running by an earlier run makes `wineserver -p` fail.
vesk_wine_up || true

{
  echo "Vesk Launcher benchmark, $(date -u '+%Y-%m-%d %H:%M UTC')"
  echo "Machine: $(nproc) cores ($(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)), $(free -g | awk '/^Mem:/ {print $2}') GiB;" \
       "$(wine --version 2>/dev/null | head -1) on Xvfb; load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
  echo "Build: mingw preset ($config), VeskLauncher.exe as built: $built_bytes bytes," \
       "SHA-256 $(sha256sum "$launcher" | cut -d' ' -f1)"
  echo
} >"$out/results.txt"

if [ -n "$breakdown" ]; then
  timed=$root/build/mingw-timing/app/VeskLauncher.exe
  timedBaseline=$root/build/mingw-timing/bench/bench_baseline_window.exe
  variant=(--launcher "$(winepath -w "$timed" 2>/dev/null)"
           --baseline "$(winepath -w "$timedBaseline" 2>/dev/null)")
  echo "Launcher and window baseline timed: the mingw-timing builds (timing marks on)," \
       "launcher SHA-256 $(sha256sum "$timed" | cut -d' ' -f1)" >>"$out/results.txt"
fi
set +e
wine "$build/bench/bench_driver.exe" --runs "$runs" "${variant[@]}" --raw "$(winepath -w "$out/runs.csv" 2>/dev/null)" \
  </dev/null >>"$out/results.txt"
status=$?
set -e
if [ $status -ne 0 ]; then
  echo "bench: the driver failed (exit $status)" >&2
  exit $status
fi

{
  echo "(d) VeskLauncher.exe stripped (x86_64-w64-mingw32-strip of a copy)"
  echo "  $stripped_bytes bytes = $(awk -v b="$stripped_bytes" 'BEGIN {printf "%.1f", b / 1024}') KB   (target <= 512 KB: $size_ok)"
  echo "  imports: $imports  (only KnownDLLs, ASLR and DEP kept: $imports_ok)"
  echo "Load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
} >>"$out/results.txt"
cat "$out/results.txt"
echo "Written to $out/results.txt"
