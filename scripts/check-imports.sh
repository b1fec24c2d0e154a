#!/usr/bin/env bash
# Checks what Windows programs import and how their images are marked.
#   check-imports.sh OBJDUMP [--launcher] EXE... [--tests EXE...]
# Programs after --launcher (the default) may import only KnownDLLs, which Windows never looks
# for beside the program, and must keep ASLR (DYNAMIC_BASE with relocations, HIGH_ENTROPY_VA)
# and DEP (NX_COMPAT) with no section both writable and executable. Programs after --tests
# (test programs) may import any DLL that every Windows ships.
set -u
objdump=$1; shift
known='^(kernel32|user32|gdi32|msvcrt|advapi32|shell32|ole32|oleaut32|shlwapi|comdlg32|imm32)\.dll$'
system='^(kernel32|user32|gdi32|comctl32|comdlg32|shell32|shlwapi|ole32|oleaut32|uxtheme|advapi32|msvcrt|ucrtbase|api-ms-win-crt-[a-z0-9-]+|ws2_32|version|dwmapi|bcrypt|crypt32|psapi|winmm|imm32|rpcrt4|oleacc)\.dll$'

# The image's flags and sections, as objdump reads its PE headers.
check_image() {
  local exe=$1 headers ok=0 flag
  headers=$("$objdump" -p "$exe") || {
    echo "  objdump cannot read it" >&2
    return 1
  }
  if ! grep -q 'file format pei-' <<<"$headers"; then
    echo "  not a PE image" >&2
    return 1
  fi
  # The names objdump lists under DllCharacteristics.
  local dll_chars
  dll_chars=$(awk '/^DllCharacteristics/ {on = 1; next} on && /^\t/ {print $1; next} {on = 0}' \
    <<<"$headers")
  for flag in DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT; do
    if ! grep -qx "$flag" <<<"$dll_chars"; then
      echo "  image flag lost: $flag" >&2
      ok=1
    fi
  done
  # Without relocations the image cannot move, whatever its flags say.
  if grep -q '^[[:space:]]*relocations stripped' <<<"$headers"; then
    echo "  relocations stripped: the image cannot be placed at random" >&2
    ok=1
  fi
  # A section of code that is not read-only is both writable and executable.
  local writable_code
  writable_code=$("$objdump" -h "$exe" | awk '
    /^ *[0-9]+ / {name = $2; next}
    name != "" {if ($0 ~ /CODE/ && $0 !~ /READONLY/) print name; name = ""}')
  for name in $writable_code; do
    echo "  section both writable and executable: $name" >&2
    ok=1
  done
  return $ok
}

status=0
mode=launcher
for arg in "$@"; do
  case "$arg" in
    --launcher) mode=launcher; continue ;;
    --tests) mode=tests; continue ;;
  esac
  exe=$arg
  dlls=$("$objdump" -p "$exe" | awk '/DLL Name:/ {print tolower($3)}' | sort -u)
  echo "$(basename "$exe"): $(echo $dlls)"
  allowed=$system
  [ "$mode" = launcher ] && allowed=$known
  for dll in $dlls; do
    if ! [[ $dll =~ $allowed ]]; then
      if [ "$mode" = launcher ]; then
        echo "  not a KnownDLL (Windows would look for it beside the program first): $dll" >&2
      else
        echo "  not a Windows system DLL: $dll" >&2
      fi
      status=1
    fi
  done
  if [ "$mode" = launcher ]; then
    check_image "$exe" || status=1
  fi
done
exit $status
