#!/usr/bin/env bash
# Runs clang-tidy, as .clang-tidy says, over the product code of one build, with its compile
# commands, and fails on any finding:
#   - a native build: the portable code (core/, gameconfig/, ui/ and platform/ without the Win32
#     files, and the headers they include);
#   - a mingw build: the Win32 half (every *_win32.cpp of those folders and app/), parsed for the
#     mingw target with the cross compiler's own headers. Ordinary Win32 casts of an integer to
#     a handle (an id as HMENU, a brush from a colour number) trip performance-no-int-to-ptr,
#     which these files only go without.
#   bash scripts/check-tidy.sh BUILD-DIR [source-root]
set -u
build=$1
root=${2:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root" || exit 2
tidy=$(command -v clang-tidy || command -v clang-tidy-14) || {
  echo "clang-tidy is not installed (bash scripts/setup.sh installs it)" >&2
  exit 2
}
commands=$build/compile_commands.json
[ -f "$commands" ] || {
  echo "no $commands: configure the build first" >&2
  exit 2
}
# The compiler of the build's product files, as its compile commands name it.
compiler=$(sed -n 's/^ *"command": "\([^ ]*\) .*/\1/p' "$commands" | head -n 1)
args=()
if [[ $compiler == *mingw32* ]]; then
  half="the Win32 half"
  mapfile -t files < <(ls core/*_win32.cpp gameconfig/*_win32.cpp ui/*_win32.cpp \
    platform/*_win32.cpp app/*.cpp 2>/dev/null | grep -v -e '_test\.cpp$')
  args+=(--checks=-performance-no-int-to-ptr "--extra-arg=--target=$("$compiler" -dumpmachine)")
  # The C++ library's and the system's headers as the cross compiler finds them; not GCC's own
  # (its intrinsics), for which clang has its own.
  while read -r dir; do
    [[ $dir =~ /lib/gcc/[^/]*/[^/]*/include(-fixed)?$ ]] && continue
    args+=("--extra-arg=-isystem$dir")
  done < <("$compiler" -E -x c++ - -v </dev/null 2>&1 |
    sed -n '/^#include <\.\.\.> search starts here:/,/^End of search list\./p' | sed '1d;$d')
else
  half="the portable code"
  mapfile -t files < <(ls core/*.cpp gameconfig/*.cpp ui/*.cpp platform/*.cpp |
    grep -v -e '_test\.cpp$' -e '_win32\.cpp$')
fi
echo "clang-tidy over ${#files[@]} files of $half"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
printf '%s\n' "${files[@]}" |
  xargs -P "$(nproc)" -n 2 "$tidy" -p "$build" --quiet "${args[@]}" >"$log" 2>&1
status=$?
# clang-tidy counts the warnings of headers it hides; only what it shows is a finding.
grep -v -e '^[0-9]* warnings\? \(and [0-9]* errors\? \)\?generated' \
  -e '^Suppressed [0-9]* warnings' -e '^Use -header-filter' -e '^$' "$log"
exit $status
