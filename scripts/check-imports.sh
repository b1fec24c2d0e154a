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

# Little-endian unsigned integer of `size` bytes at `offset` in a file.
read_le() {
  od -An -t u"$3" -j "$2" -N "$3" --endian=little "$1" | tr -d ' '
}

# The image's flags and sections, straight from its PE headers.
check_image() {
  local exe=$1 pe coff sections optional characteristics dll_chars i at flags name ok=0
  pe=$(read_le "$exe" 60 4)
  if [ "$(od -An -c -j "$pe" -N 2 "$exe" | tr -d ' ')" != PE ]; then
    echo "  not a PE image" >&2
    return 1
  fi
  coff=$((pe + 4))
  sections=$(read_le "$exe" $((coff + 2)) 2)
  optional=$(read_le "$exe" $((coff + 16)) 2)
  characteristics=$(read_le "$exe" $((coff + 18)) 2)
  dll_chars=$(read_le "$exe" $((coff + 20 + 70)) 2)
  local -A wanted=([DYNAMIC_BASE]=0x40 [HIGH_ENTROPY_VA]=0x20 [NX_COMPAT]=0x100)
  for flag in "${!wanted[@]}"; do
    if (( (dll_chars & wanted[$flag]) == 0 )); then
      echo "  image flag lost: $flag" >&2
      ok=1
    fi
  done
  # IMAGE_FILE_RELOCS_STRIPPED: without relocations the image cannot move, whatever it says.
  if (( characteristics & 0x1 )); then
    echo "  relocations stripped: the image cannot be placed at random" >&2
    ok=1
  fi
  for ((i = 0; i < sections; i++)); do
    at=$((coff + 20 + optional + 40 * i))
    name=$(dd if="$exe" bs=1 skip="$at" count=8 2>/dev/null | tr -d '\0')
    flags=$(read_le "$exe" $((at + 36)) 4)
    # IMAGE_SCN_MEM_EXECUTE 0x20000000 and IMAGE_SCN_MEM_WRITE 0x80000000
    if (( (flags & 0x20000000) && (flags & 0x80000000) )); then
      echo "  section both writable and executable: $name" >&2
      ok=1
    fi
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
