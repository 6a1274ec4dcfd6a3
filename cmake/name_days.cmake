# The shipped name-day calendar: data/svatky.tsv (UTF-8) is the source, examples/svatky.txt the
# list the program reads, made from it by make_name_days and committed beside it.

# The generator encodes with the program's own Kamenický table, so what it writes is what the
# program shows.
add_executable(make_name_days tools/make_name_days.cpp)
target_link_libraries(make_name_days PRIVATE pripomen_text)

# Not part of the build: rewrites the committed list after a change to the source.
add_custom_target(name_days
  COMMAND make_name_days ${CMAKE_CURRENT_SOURCE_DIR}/data/svatky.tsv
          ${CMAKE_CURRENT_SOURCE_DIR}/examples/svatky.txt
  COMMENT "Making examples/svatky.txt from data/svatky.tsv"
  VERBATIM)

if(PRIPOMEN_TESTS)
  add_executable(pripomen_name_days_tests
    tests/name_days_test.cpp)
  target_link_libraries(pripomen_name_days_tests PRIVATE pripomen_text pripomen_test_runner
                        GTest::gtest_main)
  target_compile_definitions(pripomen_name_days_tests PRIVATE
    MAKE_NAME_DAYS_BINARY="$<TARGET_FILE:make_name_days>"
    PRIPOMEN_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  add_dependencies(pripomen_name_days_tests make_name_days)
  # The built program on the shipped lists; libfaketime does not mix with the sanitizers.
  if(NOT PRIPOMEN_SANITIZE)
    target_sources(pripomen_name_days_tests PRIVATE tests/program.cpp)
    target_compile_definitions(pripomen_name_days_tests PRIVATE
      PRIPOMEN_BINARY="$<TARGET_FILE:pripomen>")
    add_dependencies(pripomen_name_days_tests pripomen)
  endif()
  gtest_discover_tests(pripomen_name_days_tests DISCOVERY_MODE PRE_TEST)
endif()
