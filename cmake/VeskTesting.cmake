# Test helpers shared by every CMakeLists of the project.

if(WIN32 AND CMAKE_CROSSCOMPILING)
  # GoogleTest built from Debian's sources by the cross compiler.
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  if(NOT TARGET gtest)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  endif()
  set(VESK_GTEST_LIBS gmock gtest_main)
  set(VESK_UNDER_WINE ON)
else()
  find_package(GTest REQUIRED)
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

set(VESK_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
set(VESK_WINE_ENV ${CMAKE_SOURCE_DIR}/cmake/wine-env.sh)

# Under Wine every test needs the prefix and its display up; one fixture does that once.
function(vesk_wine_fixture)
  # Once for the whole build: if(TEST) only sees the current directory's tests, and a second
  # pair would start a second display and stop the first one's wineserver mid-run.
  get_property(defined GLOBAL PROPERTY VESK_WINE_FIXTURE_DEFINED)
  if(VESK_UNDER_WINE AND NOT defined)
    set_property(GLOBAL PROPERTY VESK_WINE_FIXTURE_DEFINED ON)
    add_test(NAME wine_up COMMAND bash ${VESK_WINE_ENV} up)
    add_test(NAME wine_down COMMAND bash ${VESK_WINE_ENV} down)
    set_tests_properties(wine_up PROPERTIES FIXTURES_SETUP wine TIMEOUT 300
      ENVIRONMENT "VESK_WINEPREFIX=${VESK_WINEPREFIX}")
    set_tests_properties(wine_down PROPERTIES FIXTURES_CLEANUP wine TIMEOUT 60
      ENVIRONMENT "VESK_WINEPREFIX=${VESK_WINEPREFIX}")
  endif()
endfunction()

# Registers a test whose COMMAND names a target (so the Wine emulator is put in front of it).
function(vesk_add_test name)
  cmake_parse_arguments(arg "" "WORKING_DIRECTORY;TIMEOUT" "COMMAND;ENVIRONMENT" ${ARGN})
  if(NOT arg_WORKING_DIRECTORY)
    set(arg_WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 300)
  endif()
  add_test(NAME ${name} COMMAND ${arg_COMMAND} WORKING_DIRECTORY ${arg_WORKING_DIRECTORY})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${arg_TIMEOUT}
    ENVIRONMENT "VESK_WINEPREFIX=${VESK_WINEPREFIX};${arg_ENVIRONMENT}")
  if(VESK_UNDER_WINE)
    vesk_wine_fixture()
    # All share one display, and with it the foreground window and the keyboard focus that
    # window tests rely on: one at a time.
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine RESOURCE_LOCK vesk_display)
  endif()
endfunction()

# One unit test program from every *_test.cpp beside the code (portable ones everywhere,
# *_win32_test.cpp / *_posix_test.cpp on their platform).
function(vesk_add_unit_tests)
  file(GLOB tests CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/core/*_test.cpp ${CMAKE_SOURCE_DIR}/gameconfig/*_test.cpp
    ${CMAKE_SOURCE_DIR}/ui/*_test.cpp ${CMAKE_SOURCE_DIR}/platform/*_test.cpp)
  if(WIN32)
    list(FILTER tests EXCLUDE REGEX "_posix_test\\.cpp$")
  else()
    list(FILTER tests EXCLUDE REGEX "_win32_test\\.cpp$")
  endif()
  file(GLOB support CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
  add_executable(vesk_tests ${tests} ${support})
  target_include_directories(vesk_tests PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(vesk_tests PRIVATE vesk_core ${VESK_GTEST_LIBS})
  if(TARGET vesk_window)
    target_link_libraries(vesk_tests PRIVATE vesk_window)
  endif()
  set(env)
  if(VESK_SANITIZE)
    # Whatever the caller's environment says: any report fails the run, leaks are looked for
    # at exit, and a UBSan report says where it happened.
    set(env "ASAN_OPTIONS=halt_on_error=1:detect_leaks=1"
      "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1")
  endif()
  vesk_add_test(unit_tests COMMAND vesk_tests --gtest_brief=1 ENVIRONMENT ${env})
endfunction()
