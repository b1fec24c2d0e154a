#!/usr/bin/env bash
# Runs clang-tidy, as .clang-tidy says, over the portable product code (core/, gameconfig/, ui/
# and platform/ without the Win32 files, and the headers they include), with the compile
# commands of a native build. Fails on any finding.
#   bash scripts/check-tidy.sh BUILD-DIR [source-root]
set -u
build=$1
root=${2:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root" || exit 2
tidy=$(command -v clang-tidy || command -v clang-tidy-14) || {
  echo "clang-tidy is not installed (bash scripts/setup.sh installs it)" >&2
  exit 2
}
[ -f "$build/compile_commands.json" ] || {
  echo "no $build/compile_commands.json: configure the native preset first" >&2
  exit 2
}
mapfile -t files < <(ls core/*.cpp gameconfig/*.cpp ui/*.cpp platform/*.cpp |
  grep -v -e '_test\.cpp$' -e '_win32\.cpp$')
echo "clang-tidy over ${#files[@]} files"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
printf '%s\n' "${files[@]}" |
  xargs -P "$(nproc)" -n 2 "$tidy" -p "$build" --quiet >"$log" 2>&1
status=$?
# clang-tidy counts the warnings of headers it hides; only what it shows is a finding.
grep -v -e '^[0-9]* warnings\? \(and [0-9]* errors\? \)\?generated' \
  -e '^Suppressed [0-9]* warnings' -e '^Use -header-filter' -e '^$' "$log"
exit $status
