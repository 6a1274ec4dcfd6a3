# The Windows build's (cmake/mingw-w64.cmake) test framework: its unit tests
# (cmake/unit_tests.cmake) run under Wine from the Linux build's tests (cmake/wine_tests.cmake).
# Its packages are in cmake/windows_packaging.cmake.

# GoogleTest is built for the target from Debian's sources (package googletest).
set(PRIPOMEN_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources")
if(NOT EXISTS ${PRIPOMEN_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(STATUS "No GoogleTest sources in ${PRIPOMEN_GOOGLETEST_SOURCE} (Debian: googletest): "
                 "the Windows unit tests are left out")
  set(PRIPOMEN_TESTS OFF)
else()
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

  # Starts a program the way a parent that captures its output does, for the Wine tests.
  add_executable(spawn tests/spawn_windows.cpp)
  target_link_options(spawn PRIVATE -municode -static)
  # Reads what a window of another program shows, for the test of the reminders' window.
  add_executable(window_text tests/window_text_windows.cpp)
  target_link_options(window_text PRIVATE -municode -static)
endif()
