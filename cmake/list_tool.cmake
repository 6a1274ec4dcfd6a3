# pripomen-list: checks, exports, imports and edits the lists. It links the program's own reading
# code and tables, so it reads a list exactly as a run does.

add_library(pripomen_lists STATIC
  lists/check.cpp
  lists/code_pages.cpp
  lists/commands.cpp
  lists/export.cpp
  lists/import.cpp
  lists/list_text.cpp
  lists/output.cpp
  lists/text_import.cpp
  lists/unicode.cpp)
target_link_libraries(pripomen_lists PUBLIC pripomen_core)
target_compile_definitions(pripomen_lists PRIVATE PRIPOMEN_VERSION="${PROJECT_VERSION}")

add_executable(pripomen-list lists/main.cpp)
target_link_libraries(pripomen-list PRIVATE pripomen_lists)

if(PRIPOMEN_TESTS)
  add_executable(pripomen_list_unit_tests
    lists/check_test.cpp
    lists/code_pages_test.cpp
    lists/export_test.cpp
    lists/list_text_test.cpp
    lists/text_import_test.cpp
    lists/unicode_test.cpp
    tests/fixture_dir.cpp)
  target_include_directories(pripomen_list_unit_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(pripomen_list_unit_tests PRIVATE pripomen_lists GTest::gtest_main)
  target_compile_definitions(pripomen_list_unit_tests PRIVATE
    PRIPOMEN_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  gtest_discover_tests(pripomen_list_unit_tests DISCOVERY_MODE PRE_TEST)
endif()
