#!/usr/bin/env bash
# Checks that every system function a Windows program imports is declared by the headers held to
# the oldest Windows it claims, so that it is there to bind when the program loads (anything
# newer must be looked up at run time, as platform/system_dll_win32.h does).
#   check-oldest-windows.sh OBJDUMP CXX VERSION EXE...   (VERSION as _WIN32_WINNT, 0x0601)
# The C runtime's imports (msvcrt) are left out: its headers know no Windows versions.
# What the headers cannot tell (a function they declare without its version's guard) this does
# not catch; docs/security.md lists the imports as last reviewed.
set -u
objdump=$1 cxx=$2 version=$3
shift 3
status=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for exe in "$@"; do
  # DLL name and function, one import a line.
  imports=$("$objdump" -p "$exe" | awk '
    /DLL Name:/ { dll = tolower($3); next }
    /^$/ { next }
    dll != "" && NF == 3 && $1 ~ /^[0-9a-f]+$/ { print dll, $3 }')
  if [ -z "$imports" ]; then
    echo "$(basename "$exe"): no imports read" >&2
    status=1
    continue
  fi
  source=$work/imports.cpp
  {
    echo '#include <windows.h>'
    echo '#include <excpt.h>'
    echo 'void* const imported[] = {'
    while read -r dll function; do
      [ "$dll" = msvcrt.dll ] && continue
      echo "  reinterpret_cast<void*>(&$function),  // $dll"
    done <<<"$imports"
    echo '};'
  } >"$source"
  checked=$(grep -c '//' "$source")
  if LC_ALL=C "$cxx" -std=c++20 -fsyntax-only -fpermissive -w -DUNICODE -D_UNICODE -DWIN32_LEAN_AND_MEAN \
      -D_WIN32_WINNT="$version" -DWINVER="$version" "$source" 2>"$work/errors"; then
    echo "$(basename "$exe"): $checked system functions, each declared for Windows $version"
  else
    echo "$(basename "$exe"): imports what the headers of Windows $version do not declare:" >&2
    grep -o "'[A-Za-z_0-9]*' was not declared" "$work/errors" | sort -u | sed 's/^/  /' >&2
    grep -q 'was not declared' "$work/errors" || cat "$work/errors" >&2
    status=1
  fi
done
exit $status
