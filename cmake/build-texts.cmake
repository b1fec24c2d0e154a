# Run at every build of the launcher (cmake -P, from app/CMakeLists.txt): names the commit the
# build is of, so that a packager and a problem report can name the build, in
#   HEADER           for the version resource: "Product version" and "Comments"
#   README_OUT       the player's README, made from README_IN
#   THIRD_PARTY_OUT  the notices of the runtime linked into the program, quoted from the
#                    copyright files of the Debian packages it comes from (MINGW_COPYRIGHT of
#                    package MINGW_PACKAGE, GCC_COPYRIGHT of GCC_PACKAGE)
# The commit is asked of git in SOURCE_DIR at every build, so a new commit or a change shows at
# once; COMMIT names it where the source is no git checkout. Each file is written only when its
# bytes change, so that the same commit rebuilds nothing and two clones give the same bytes.
cmake_minimum_required(VERSION 3.25)

foreach(var SOURCE_DIR VERSION COPYRIGHT HEADER README_IN README_OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "build-texts.cmake: ${var} is not set")
  endif()
endforeach()

function(write_if_changed path text)
  if(EXISTS "${path}")
    file(READ "${path}" old)
    if(old STREQUAL text)
      return()
    endif()
  endif()
  file(WRITE "${path}" "${text}")
endfunction()

# The commit, and whether tracked files differ from it.
set(changed OFF)
if(NOT COMMIT)
  # The source's own checkout only: an archive unpacked inside another one is not of its commit.
  execute_process(COMMAND git -C "${SOURCE_DIR}" rev-parse --show-toplevel
    OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE no_git ERROR_QUIET)
  file(REAL_PATH "${SOURCE_DIR}" source)
  if(NOT no_git)
    file(REAL_PATH "${top}" top)
  endif()
  if(NOT no_git AND top STREQUAL source)
    execute_process(COMMAND git -C "${SOURCE_DIR}" rev-parse --verify --quiet HEAD
      OUTPUT_VARIABLE COMMIT OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE no_git
      ERROR_QUIET)
  endif()
  if(no_git OR NOT top STREQUAL source)
    set(COMMIT "")
  else()
    execute_process(COMMAND git -C "${SOURCE_DIR}" status --porcelain --untracked-files=no
      OUTPUT_VARIABLE status RESULT_VARIABLE failed ERROR_QUIET)
    if(failed OR NOT status STREQUAL "")
      set(changed ON)
    endif()
  endif()
endif()
if(COMMIT AND NOT COMMIT MATCHES "^[0-9a-f]+$")
  message(FATAL_ERROR "build-texts.cmake: \"${COMMIT}\" is no commit's hash")
endif()

if(NOT COMMIT)
  set(VESK_PRODUCT_VERSION "${VERSION} (commit unknown)")
  set(VESK_BUILT_FROM "Built from a source of no known commit.")
else()
  string(SUBSTRING "${COMMIT}" 0 12 short)
  if(changed)
    set(VESK_PRODUCT_VERSION "${VERSION} (commit ${short}, changed)")
    set(VESK_BUILT_FROM "Built from commit ${COMMIT} plus changes.")
  else()
    set(VESK_PRODUCT_VERSION "${VERSION} (commit ${short})")
    set(VESK_BUILT_FROM "Built from commit ${COMMIT}.")
  endif()
endif()

write_if_changed("${HEADER}" "#pragma once
// The commit this build is of, written by cmake/build-texts.cmake at every build.
#define VESK_PRODUCT_VERSION \"${VESK_PRODUCT_VERSION}\"
#define VESK_BUILT_FROM \"${VESK_BUILT_FROM}\"
")

# The README's own variables, as configure_file gives them.
set(PROJECT_VERSION "${VERSION}")
set(VESK_COPYRIGHT "${COPYRIGHT}")
configure_file("${README_IN}" "${README_OUT}" @ONLY NEWLINE_STYLE CRLF)

if(NOT THIRD_PARTY_OUT)
  return()
endif()

# The paragraph of a Debian (machine-readable) copyright file whose first line is `first`,
# made plain: a continuation line loses its leading space, and " ." is an empty line. None
# there means the notices have changed: the program's may need others now.
function(debian_paragraph file text first out)
  string(FIND "\n\n${text}" "\n\n${first}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${file} has no paragraph \"${first}\": its notices have changed, "
      "see what VeskLauncher.exe links now (scripts/check-third-party.sh)")
  endif()
  string(SUBSTRING "${text}" ${at} -1 rest)
  string(FIND "${rest}" "\n\n" end)
  string(SUBSTRING "${rest}" 0 ${end} paragraph)
  string(REGEX REPLACE "\n \\.(\n|$)" "\n\n" paragraph "${paragraph}")
  string(REGEX REPLACE "\n \\.(\n|$)" "\n\n" paragraph "${paragraph}")
  string(REPLACE "\n " "\n" paragraph "${paragraph}")
  string(STRIP "${paragraph}" paragraph)
  set(${out} "${paragraph}" PARENT_SCOPE)
endfunction()

# The text of a copyright file from the line `from` to the end of the line holding `to`.
function(text_between file text from to out)
  string(FIND "${text}" "${from}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${file} no longer holds \"${from}\": its notices have changed")
  endif()
  string(SUBSTRING "${text}" ${at} -1 rest)
  string(FIND "${rest}" "${to}" end)
  if(end EQUAL -1)
    message(FATAL_ERROR "${file} no longer holds \"${to}\": its notices have changed")
  endif()
  string(LENGTH "${to}" length)
  math(EXPR end "${end} + ${length}")
  string(SUBSTRING "${rest}" 0 ${end} part)
  set(${out} "${part}\n" PARENT_SCOPE)
endfunction()

file(READ "${MINGW_COPYRIGHT}" mingw)
debian_paragraph("${MINGW_COPYRIGHT}" "${mingw}" "License: public-domain" public_domain)
set(runtime "")
foreach(first
    "Files: *"
    "Files: mingw-w64-crt/gdtoa/*"
    "Files: mingw-w64-crt/misc/basename.c")
  debian_paragraph("${MINGW_COPYRIGHT}" "${mingw}" "${first}" paragraph)
  string(APPEND runtime "\n${paragraph}\n")
endforeach()
set(threads "")
foreach(first
    "Files: mingw-w64-libraries/winpthreads/*"
    "Files: mingw-w64-libraries/winpthreads/include/pthread.h"
    "Files: mingw-w64-libraries/winpthreads/src/clock.c"
    "License: expat")
  debian_paragraph("${MINGW_COPYRIGHT}" "${mingw}" "${first}" paragraph)
  string(APPEND threads "\n${paragraph}\n")
endforeach()
file(READ "${GCC_COPYRIGHT}" gcc)
text_between("${GCC_COPYRIGHT}" "${gcc}" "The following runtime libraries are licensed"
  " - libvtv" libraries)
text_between("${GCC_COPYRIGHT}" "${gcc}" "GCC RUNTIME LIBRARY EXCEPTION"
  "requirements of the license of GCC." exception)

set(notices "Vesk Launcher ${VERSION}: what else VeskLauncher.exe holds
${VESK_BUILT_FROM}

VeskLauncher.exe is one program that needs no DLL beside it: beside the
launcher's own code (the MIT licence, in VeskLauncher-LICENSE.txt) it
holds the parts of the compiler's runtime that it uses, linked in. Their
licences ask for their notices to go with the program; here they are,
quoted from the copyright files of the Debian packages it was built with:

  ${MINGW_PACKAGE}
    ${MINGW_COPYRIGHT}
  ${GCC_PACKAGE}
    ${GCC_COPYRIGHT}


1. The mingw-w64 runtime
------------------------

The program's start-up code and the C library functions that Windows'
msvcrt.dll lacks, among them printf's number formatting (gdtoa and
mingw_pformat.c), come from mingw-w64. Most of its start-up code and
functions say of themselves:

${public_domain}

The rest is under these terms:
${runtime}

2. winpthreads
--------------

The threads, locks and once-only initialisation under the C++ library
come from mingw-w64's winpthreads:
${threads}

3. The GCC runtime: libstdc++ and libgcc
----------------------------------------

The C++ standard library (libstdc++) and GCC's own support library
(libgcc: exceptions, thread-local storage, stack checks) are under the
GNU General Public License, version 3, with the GCC Runtime Library
Exception, version 3.1, which lets a program that GCC compiled carry
them under the program's own terms; they ask for no notice. As GCC's
copyright file says:

${libraries}
${exception}")
string(REPLACE "\r\n" "\n" notices "${notices}")
string(REPLACE "\n" "\r\n" notices "${notices}")
write_if_changed("${THIRD_PARTY_OUT}" "${notices}")
