# The Windows build's tests, run under Wine from this (Linux) build: configure with
# -DPRIPOMEN_WINDOWS_BUILD=<the Windows build's folder> (cmake/mingw-w64.cmake), build both, and
# run `ctest -L windows` here. They compare the two builds on the same lists, so they live where
# the Linux program is built.
set(PRIPOMEN_WINDOWS_BUILD "" CACHE PATH "A Windows build of pripomen, to test under Wine")

if(PRIPOMEN_WINDOWS_BUILD AND NOT PRIPOMEN_SANITIZE)
  add_executable(pripomen_windows_tests
    tests/windows_wine.cpp
    tests/windows_program_test.cpp
    tests/windows_console_test.cpp
    tests/windows_list_tool_test.cpp
    tests/windows_edit_test.cpp
    tests/windows_package_test.cpp
    tests/windows_reminders_test.cpp
    tests/program.cpp
    tests/list_tool.cpp)
  target_link_libraries(pripomen_windows_tests PRIVATE pripomen_test_runner GTest::gtest)
  target_compile_definitions(pripomen_windows_tests PRIVATE
    PRIPOMEN_BINARY="$<TARGET_FILE:pripomen>"
    PRIPOMEN_LIST_BINARY="$<TARGET_FILE:pripomen-list>"
    PRIPOMEN_WINDOWS_BUILD="${PRIPOMEN_WINDOWS_BUILD}"
    PRIPOMEN_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  add_dependencies(pripomen_windows_tests pripomen pripomen-list)
  # One process, one Wine prefix for every case; it runs alone, as it starts a Wine server.
  add_test(NAME windows COMMAND pripomen_windows_tests)
  set_tests_properties(windows PROPERTIES LABELS windows RUN_SERIAL TRUE TIMEOUT 1200)
endif()
