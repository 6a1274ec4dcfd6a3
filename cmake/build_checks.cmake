# Tests of the ways the project is built: scripts/run-example, and a configure that finds no
# GoogleTest. Each builds the program again in a scratch folder, a few seconds.

if(PRIPOMEN_TESTS AND NOT PRIPOMEN_SANITIZE)
  add_test(NAME builds_without_tests
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/build_test.sh
            ${CMAKE_CURRENT_SOURCE_DIR} $<TARGET_FILE:pripomen>)
  set_tests_properties(builds_without_tests PROPERTIES SKIP_RETURN_CODE 77)
endif()
