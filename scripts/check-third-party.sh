#!/usr/bin/env bash
# Fails unless the notices that go with VeskLauncher.exe (VeskLauncher-THIRD-PARTY.txt) cover
# what the linker put into it: every object of the toolchain's libraries that its map names
# (VeskLauncher.map, written at every link) is one whose licence has been looked at, and the
# notice that licence asks for is in the text. A new object (a C function that pulls in another
# part of mingw-w64, such as the Sun or David Gay code of its maths) fails here until its
# notice is added to cmake/build-texts.cmake and its object below.
#   check-third-party.sh VeskLauncher.map VeskLauncher-THIRD-PARTY.txt
set -euo pipefail
map=$1
notices=$2
status=0
fail() { echo "check-third-party: $*" >&2; status=1; }

# The notices, by the line of the text that shows each is there.
declare -A line=(
  [mingw]="Copyright: 2009-2016 the mingw-w64 project"
  [lucent]="Copyright: 1997-2001 Lucent Technologies"
  [marshall]="Copyright: Keith Marshall"
  [winpthreads]="Copyright: 2011-2016 mingw-w64 project"
  [lockless]="Copyright: 2010 Lockless Inc."
  [expat]="License: expat"
  [gcc]="GCC RUNTIME LIBRARY EXCEPTION"
)
# The notices an object of the toolchain needs: "archive:object" (the object without the
# "lib64_<archive>_a-" of mingw-w64's names), or a file the linker loaded whole. Empty: an
# object no one has looked at.
needs() {
  case "$1" in
    # mingw-w64's gdtoa (the number formatting of printf) and its printf.
    libmingwex.a:dmisc.o | libmingwex.a:gdtoa.o | libmingwex.a:gmisc.o | libmingwex.a:misc.o)
      echo mingw lucent ;;
    libmingwex.a:mingw_pformat.o) echo mingw lucent marshall ;;
    libmingwex.a:mingw_vsprintf.o | libmingwex.a:mingw_vsnprintf.o) echo mingw marshall ;;
    # Public domain (misc/, crt/) or the mingw-w64 project's own.
    libmingwex.a:strnlen.o | libmingwex.a:wcsnlen.o | libmingwex.a:mingw_matherr.o) echo mingw ;;
    libmingw32.a:* | libmsvcrt.a:* | libuuid.a:* | crt2u.o) echo mingw ;;
    # An import library's thunks (lib<dll>s<n>.o and its head and tail), made from mingw-w64's
    # lists of the system's functions.
    *.a:lib*s[0-9][0-9][0-9][0-9][0-9].o | *.a:lib*h.o | *.a:lib*t.o) echo mingw ;;
    libpthread.a:libwinpthread_la-*.o) echo winpthreads lockless expat ;;
    libstdc++.a:* | libgcc.a:* | libgcc_eh.a:* | crtbegin.o | crtend.o) echo gcc ;;
  esac
}

[ -s "$map" ] || { echo "check-third-party: no linker map $map" >&2; exit 1; }
[ -s "$notices" ] || { echo "check-third-party: no notices $notices" >&2; exit 1; }
text=$(tr -d '\r' <"$notices")

# What the map says went in: "archive(object)" at the start of a line of its first part, and
# the toolchain's objects loaded whole. The launcher's own libraries are its own.
objects=$( (sed -n '/^Archive member included/,/^Discarded input sections/p' "$map" |
  sed -n 's|^\([^ (]*\.a\)(\([^)]*\))$|\1:\2|p; s|^\([^ (]*\.a\)(\([^)]*\)) .*|\1:\2|p'
  sed -n 's|^LOAD \(/.*\.o\)$|\1|p' "$map") |
  sed 's|^.*/||; s|:lib64_lib[a-z0-9]*_a-|:|; s|:lib64_libmsvcrt_[a-z]*_a-|:|' |
  grep -v '^libvesk_' | LC_ALL=C sort -u)
[ -n "$objects" ] || fail "the map names no object of the toolchain: is $map a linker map?"

declare -A wanted=()
count=0
while read -r object; do
  [ -n "$object" ] || continue
  count=$((count + 1))
  kinds=$(needs "$object")
  if [ -z "$kinds" ]; then
    fail "$object is linked, and no one has looked at its licence: find it in the Debian copyright file of its package, add its notice to cmake/build-texts.cmake and the object to $0"
    continue
  fi
  for kind in $kinds; do wanted[$kind]="${wanted[$kind]:-} $object"; done
done <<<"$objects"

for kind in "${!wanted[@]}"; do
  grep -qxF "${line[$kind]}" <<<"$text" ||
    fail "the notices lack \"${line[$kind]}\", which${wanted[$kind]:0:200} ask for"
done
[ $status -eq 0 ] &&
  echo "third-party notices: $count objects of the toolchain linked, each covered (${!wanted[*]})"
exit $status
