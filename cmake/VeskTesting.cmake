# Test helpers shared by every CMakeLists of the project.

# Without the tests (VESK_TESTS off, as the release builds) GoogleTest is not looked for.
if(WIN32 AND CMAKE_CROSSCOMPILING)
  # GoogleTest built from Debian's sources by the cross compiler.
  if(VESK_TESTS AND NOT TARGET gtest)
    set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  endif()
  set(VESK_GTEST_LIBS gmock gtest_main)
  set(VESK_UNDER_WINE ON)
else()
  if(VESK_TESTS)
    find_package(GTest REQUIRED)
  endif()
  set(VESK_GTEST_LIBS GTest::gmock GTest::gtest_main)
  set(VESK_UNDER_WINE OFF)
endif()

# A Windows GUI program with a wide wWinMain entry point.
function(vesk_gui_program target)
  set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
  if(MINGW)
    target_link_options(${target} PRIVATE -municode)
  endif()
endfunction()

include(GoogleTest)

set(VESK_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
set(VESK_WINE_ENV ${CMAKE_SOURCE_DIR}/cmake/wine-env.sh)
if(VESK_UNDER_WINE)
  # The build's own prefix unless a test names another; a listing of cases gets no test
  # environment, so it has to come with the emulator.
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CROSSCOMPILING_EMULATOR} --prefix ${VESK_WINEPREFIX})
endif()

# Under Wine every test needs the prefix and its display up; one fixture does that once.
function(vesk_wine_fixture)
  # Once for the whole build: if(TEST) only sees the current directory's tests, and a second
  # pair would start a second display and stop the first one's wineserver mid-run.
  get_property(defined GLOBAL PROPERTY VESK_WINE_FIXTURE_DEFINED)
  if(VESK_UNDER_WINE AND NOT defined)
    set_property(GLOBAL PROPERTY VESK_WINE_FIXTURE_DEFINED ON)
    add_test(NAME wine_up COMMAND bash ${VESK_WINE_ENV} up)
    add_test(NAME wine_down COMMAND bash ${VESK_WINE_ENV} down)
    set_tests_properties(wine_up PROPERTIES FIXTURES_SETUP wine TIMEOUT 300 LABELS wine
      ENVIRONMENT "VESK_WINEPREFIX=${VESK_WINEPREFIX}")
    set_tests_properties(wine_down PROPERTIES FIXTURES_CLEANUP wine TIMEOUT 60 LABELS wine
      ENVIRONMENT "VESK_WINEPREFIX=${VESK_WINEPREFIX}")
  endif()
endfunction()

# A further Wine prefix with a display of its own, for tests that need another DPI or other
# fonts: fixture wine_<name>, brought up by wine_up_<name> with ENVIRONMENT (VESK_DPI=...,
# VESK_WINE_FONTS=...) and taken down by wine_down_<name>.
function(vesk_wine_prefix name prefix)
  cmake_parse_arguments(arg "" "" "ENVIRONMENT" ${ARGN})
  set(env "VESK_WINEPREFIX=${prefix}" ${arg_ENVIRONMENT})
  add_test(NAME wine_up_${name} COMMAND bash ${VESK_WINE_ENV} up)
  add_test(NAME wine_down_${name} COMMAND bash ${VESK_WINE_ENV} down)
  set_tests_properties(wine_up_${name} PROPERTIES FIXTURES_SETUP wine_${name} TIMEOUT 300
    LABELS wine ENVIRONMENT "${env}")
  set_tests_properties(wine_down_${name} PROPERTIES FIXTURES_CLEANUP wine_${name} TIMEOUT 60
    LABELS wine ENVIRONMENT "${env}")
endfunction()

# Every GoogleTest case of a test program as a ctest entry of its own, named Suite.Case
# (after PREFIX), listed by the program itself when ctest starts, after each build of it.
#   vesk_discover_tests(target LABELS ... [PREFIX p] [FILTER gtest-filter] [TIMEOUT s]
#                       [ENVIRONMENT VAR=value ...] [FIXTURE name] [DISPLAY_LOCK name]
#                       [WORKING_DIRECTORY dir])
# Under Wine each case needs the prefix and display that FIXTURE (default: wine) brings up,
# and holds that display's lock (default: vesk_display; NONE for cases that make no window).
function(vesk_discover_tests target)
  cmake_parse_arguments(arg "" "PREFIX;FILTER;TIMEOUT;FIXTURE;DISPLAY_LOCK;WORKING_DIRECTORY"
    "LABELS;ENVIRONMENT" ${ARGN})
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 120)
  endif()
  if(NOT arg_FIXTURE)
    set(arg_FIXTURE wine)
  endif()
  if(NOT arg_DISPLAY_LOCK)
    set(arg_DISPLAY_LOCK vesk_display)
  endif()
  get_property(calls TARGET ${target} PROPERTY VESK_DISCOVER_CALLS)
  if(NOT calls)
    set(calls 0)
  endif()
  math(EXPR calls "${calls} + 1")
  set_property(TARGET ${target} PROPERTY VESK_DISCOVER_CALLS ${calls})
  set(list_var ${target}_cases_${calls})
  set(labels ${arg_LABELS})
  if(VESK_UNDER_WINE)
    # The cases are listed before any fixture has run, without the display (see
    # cmake/wine-run.sh), and a new prefix takes a while to make.
    set(discovery_timeout 300)
    list(APPEND labels wine)
  else()
    set(discovery_timeout 30)
  endif()
  if(NOT arg_WORKING_DIRECTORY)
    set(arg_WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT ${discovery_timeout}
    WORKING_DIRECTORY ${arg_WORKING_DIRECTORY}
    TEST_PREFIX "${arg_PREFIX}" TEST_FILTER "${arg_FILTER}" TEST_LIST ${list_var}
    EXTRA_ARGS --gtest_brief=1)
  # Properties with lists in them (environment, labels) cannot pass through
  # gtest_discover_tests, so a file of our own sets them once the cases are known.
  set(props "LABELS [==[${labels}]==] TIMEOUT ${arg_TIMEOUT}")
  if(arg_ENVIRONMENT)
    string(APPEND props " ENVIRONMENT [==[${arg_ENVIRONMENT}]==]")
  endif()
  if(VESK_UNDER_WINE)
    vesk_wine_fixture()
    string(APPEND props " FIXTURES_REQUIRED ${arg_FIXTURE}")
    if(NOT arg_DISPLAY_LOCK STREQUAL NONE)
      # All on one display share the foreground window and the keyboard focus that window
      # tests rely on: one at a time.
      string(APPEND props " RESOURCE_LOCK ${arg_DISPLAY_LOCK}")
    endif()
  endif()
  set(props_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_properties_${calls}.cmake)
  # A filter that no longer matches anything (its suite renamed, say) is a failing test of its
  # own rather than cases silently gone.
  set(none_matched "")
  if(arg_FILTER)
    set(none_matched "else()\n  add_test([==[${arg_PREFIX}no_case_matches_the_filter]==] sh -c [==[echo 'no case of ${target} matches ${arg_FILTER}'; exit 1]==])\n")
  endif()
  file(WRITE ${props_file}
    "if(${list_var})\n  set_tests_properties(\${${list_var}} PROPERTIES ${props})\n${none_matched}endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${props_file})
endfunction()

# The unit test programs from every *_test.cpp beside the code: vesk_tests holds the portable
# ones (and *_posix_test.cpp on POSIX); on Windows vesk_win32_tests holds *_win32_test.cpp.
function(vesk_add_unit_tests)
  file(GLOB tests CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/core/*_test.cpp ${CMAKE_SOURCE_DIR}/gameconfig/*_test.cpp
    ${CMAKE_SOURCE_DIR}/ui/*_test.cpp ${CMAKE_SOURCE_DIR}/platform/*_test.cpp)
  set(win32_tests ${tests})
  list(FILTER win32_tests INCLUDE REGEX "_win32_test\\.cpp$")
  list(FILTER tests EXCLUDE REGEX "_win32_test\\.cpp$")
  if(WIN32)
    list(FILTER tests EXCLUDE REGEX "_posix_test\\.cpp$")
  endif()
  file(GLOB support CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
  set(env)
  if(VESK_SANITIZE)
    # Whatever the caller's environment says: any report fails the run, leaks are looked for
    # at exit, and a UBSan report says where it happened.
    set(env "ASAN_OPTIONS=halt_on_error=1:detect_leaks=1"
      "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1")
  endif()
  set(programs vesk_tests)
  if(WIN32)
    list(APPEND programs vesk_win32_tests)
  endif()
  foreach(program ${programs})
    if(program STREQUAL vesk_tests)
      add_executable(${program} ${tests} ${support})
    else()
      add_executable(${program} ${win32_tests} ${support})
    endif()
    target_include_directories(${program} PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${program} PRIVATE vesk_core vesk_platform ${VESK_GTEST_LIBS})
    if(WIN32)
      # The tests call the common controls and the themes themselves.
      target_link_libraries(${program} PRIVATE vesk_ui_win32 vesk_core vesk_platform comctl32
        uxtheme)
    endif()
  endforeach()
  # The portable cases make no window, so under Wine they run side by side; the Win32 ones
  # make windows, use the clipboard and the desktop or start the stand-in game, which takes
  # the foreground: one at a time on the shared display.
  vesk_discover_tests(vesk_tests LABELS unit ENVIRONMENT ${env} DISPLAY_LOCK NONE)
  if(WIN32)
    vesk_discover_tests(vesk_win32_tests LABELS unit ENVIRONMENT ${env})
  endif()
endfunction()
