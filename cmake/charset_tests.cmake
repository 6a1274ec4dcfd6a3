# The screen in many character sets: the glyph table in-process (in the sanitizer build too) and,
# in the shipped build, the program itself, in locales made for the run by tests/make_locales.sh.
if(PRIPOMEN_TESTS AND TARGET GTest::gtest_main)
  add_executable(pripomen_charset_tests tests/charset_test.cpp)
  target_link_libraries(pripomen_charset_tests PRIVATE pripomen_runtime pripomen_test_runner
                        GTest::gtest_main)
  target_compile_definitions(pripomen_charset_tests PRIVATE
    PRIPOMEN_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  # libfaketime, which dates the program's runs, does not mix with the sanitizers.
  if(NOT PRIPOMEN_SANITIZE)
    target_sources(pripomen_charset_tests PRIVATE
      tests/charset_end_to_end_test.cpp tests/program.cpp)
    target_compile_definitions(pripomen_charset_tests PRIVATE
      PRIPOMEN_BINARY="$<TARGET_FILE:pripomen>")
    add_dependencies(pripomen_charset_tests pripomen)
    if(TARGET pripomen-list)
      # pripomen-list's text at such a terminal.
      target_sources(pripomen_charset_tests PRIVATE
        tests/list_tool_charset_test.cpp tests/list_tool.cpp)
      target_compile_definitions(pripomen_charset_tests PRIVATE
        PRIPOMEN_LIST_BINARY="$<TARGET_FILE:pripomen-list>")
      add_dependencies(pripomen_charset_tests pripomen-list)
    endif()
  endif()
  # One process for the whole suite, so that its locales are made once.
  add_test(NAME charset COMMAND pripomen_charset_tests)
endif()
