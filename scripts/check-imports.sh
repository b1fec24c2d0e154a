#!/usr/bin/env bash
# Fails when a Windows program imports a DLL that is not part of every Windows installation.
set -u
objdump=$1; shift
allowed='^(kernel32|user32|gdi32|comctl32|comdlg32|shell32|shlwapi|ole32|oleaut32|uxtheme|advapi32|msvcrt|ucrtbase|api-ms-win-crt-[a-z0-9-]+|ws2_32|version|dwmapi|bcrypt|crypt32|psapi|winmm|imm32|rpcrt4)\.dll$'
status=0
for exe in "$@"; do
  dlls=$("$objdump" -p "$exe" | awk '/DLL Name:/ {print tolower($3)}' | sort -u)
  echo "$(basename "$exe"): $(echo $dlls)"
  for dll in $dlls; do
    if ! [[ $dll =~ $allowed ]]; then
      echo "  not a Windows system DLL: $dll" >&2
      status=1
    fi
  done
done
exit $status
