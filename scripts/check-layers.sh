#!/usr/bin/env bash
# Fails on an include that goes upward through the layers (lowest first):
#   platform   platform/
#   core       core/, gameconfig/, ui/ without _win32 (the window's portable rules)
#   ui_win32   ui/*_win32*
#   app        app/
# A layer includes its own headers and those of the layers below it. Tests (*_test.cpp) and
# test harnesses may include what they test and tests/support; they are not layers.
#   bash scripts/check-layers.sh [source-root]
set -u
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root" || exit 2

layer_of() {  # the layer of a header or source path, or nothing when it is no product file
  case $1 in
    platform/* | resources/*.h) echo 1 ;;
    core/* | gameconfig/*) echo 2 ;;
    ui/*_win32*) echo 3 ;;
    ui/*) echo 2 ;;
    app/*) echo 4 ;;
  esac
}
name=(none platform core ui_win32 app)

status=0
checked=0
while IFS= read -r file; do
  case $file in *_test.cpp | *_test_harness.h) continue ;; esac
  own=$(layer_of "$file")
  checked=$((checked + 1))
  while IFS=: read -r line include; do
    target=$(layer_of "$include")
    if [ -z "$target" ]; then
      echo "$file:$line: includes \"$include\", which is no product header" >&2
      status=1
    elif [ "$target" -gt "$own" ]; then
      echo "$file:$line: ${name[$own]} includes \"$include\" of ${name[$target]}, a higher layer" >&2
      status=1
    fi
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" |
    sed 's/^\([0-9]*\):[^"]*"\([^"]*\)".*/\1:\2/')
done < <(find platform core gameconfig ui app -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
[ "$checked" -gt 0 ] || { echo "check-layers: no product files found under $root" >&2; exit 2; }
[ $status -eq 0 ] && echo "check-layers: $checked product files, no include goes upward"
exit $status
