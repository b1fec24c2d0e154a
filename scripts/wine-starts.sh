#!/usr/bin/env bash
# Starts a program that only says it ran N times (default 20000) through the tests' Wine
# wrapper, JOBS at a time (default: the cores), and counts the starts that failed: a status
# other than 0, or no "ran". Not a test: it measures how often Wine itself fails to start a
# program. VESK_WINE_ASLR=on measures it with address-space randomization left on.
#   bash scripts/wine-starts.sh [N]   (after the mingw preset is built)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
runs=${1:-20000}
jobs=${JOBS:-$(nproc)}
program=$root/build/mingw/tests/vesk_ran.exe
[ -f "$program" ] || { echo "wine-starts: build the mingw preset first ($program)" >&2; exit 2; }
export VESK_WINEPREFIX=$root/build/mingw/starts-prefix
bash cmake/wine-env.sh up
trap 'bash cmake/wine-env.sh down' EXIT
log=$root/build/mingw/wine-starts.log
: >"$log"
start=$(date +%s)
# Each job starts its share one after the other and writes a line for every failed start.
for j in $(seq 0 $((jobs - 1))); do
  (
    for _ in $(seq $((runs / jobs + (j < runs % jobs ? 1 : 0)))); do
      status=0
      out=$(bash cmake/wine-run.sh "$program" 2>&1 </dev/null) || status=$?
      out=${out//$'\r'/}
      if [ "$status" -ne 0 ] || [ "$out" != ran ]; then
        echo "status $status: $(echo "$out" | tr '\n' ' ' | head -c 300)" >>"$log"
      fi
    done
  ) &
done
wait
failed=$(wc -l <"$log")
echo "$runs starts in $(($(date +%s) - start)) s, $jobs at a time," \
  "randomization ${VESK_WINE_ASLR:-off}: $failed failed (load $(cut -d' ' -f1 /proc/loadavg))"
[ "$failed" -eq 0 ] || { sort "$log" | uniq -c | sort -rn | head -5; exit 1; }
