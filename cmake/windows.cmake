# The Windows build (cmake/mingw-w64.cmake): its unit tests, run under Wine from the Linux
# build's tests (cmake/wine_tests.cmake). Its packages are in cmake/windows_packaging.cmake.

# GoogleTest is built for the target from Debian's sources (package googletest).
set(PRIPOMEN_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources")
if(PRIPOMEN_TESTS AND NOT EXISTS ${PRIPOMEN_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(STATUS "No GoogleTest sources in ${PRIPOMEN_GOOGLETEST_SOURCE} (Debian: googletest): "
                 "the Windows unit tests are left out")
  set(PRIPOMEN_TESTS OFF)
elseif(PRIPOMEN_TESTS)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${PRIPOMEN_GOOGLETEST_SOURCE} googletest EXCLUDE_FROM_ALL)
  # Their code, their warnings: ours are not theirs to pass.
  foreach(target gtest gtest_main)
    set_target_properties(${target} PROPERTIES COMPILE_OPTIONS "-w" COMPILE_WARNING_AS_ERROR OFF)
  endforeach()
  # The names find_package(GTest) gives, which the rest of the build uses.
  add_library(GTest::gtest ALIAS gtest)
  add_library(GTest::gtest_main ALIAS gtest_main)

  add_executable(pripomen_unit_tests
    textcal/short_text_test.cpp
    textcal/helpers_test.cpp
    platform/console_test.cpp
    platform/kamenicky_test.cpp
    platform/utf16_test.cpp
    platform/command_line_test.cpp
    platform/dos_error_windows_test.cpp
    platform/text_file_windows_test.cpp
    platform/console_windows_test.cpp
    reminder/line_reader_test.cpp
    reminder/date_window_test.cpp
    reminder/check_entry_test.cpp
    reminder/show_reminder_test.cpp
    tests/fixture_dir.cpp
    platform/date_windows.cpp)
  target_link_libraries(pripomen_unit_tests PRIVATE pripomen_core GTest::gtest_main)
  target_link_options(pripomen_unit_tests PRIVATE -static)
  target_compile_definitions(pripomen_unit_tests PRIVATE
    PRIPOMEN_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")

  # Starts a program the way a parent that captures its output does, for the Wine tests.
  add_executable(spawn tests/spawn_windows.cpp)
  target_link_options(spawn PRIVATE -municode -static)
endif()
