# Tests of the ways the project is built: scripts/run-example, and a configure that finds no
# GoogleTest. Each builds the program again in a scratch folder, a few seconds.

if(PRIPOMEN_TESTS AND NOT PRIPOMEN_SANITIZE)
  add_test(NAME builds_without_tests
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/build_test.sh
            ${CMAKE_CURRENT_SOURCE_DIR} $<TARGET_FILE:pripomen>)
  set_tests_properties(builds_without_tests PROPERTIES SKIP_RETURN_CODE 77)
endif()

# pripomen-list gets values from the core: the run's report and exit are not in it. Only a
# build optimised across files drops what nothing calls; the others link each object whole.
if(PRIPOMEN_TESTS AND TARGET pripomen-list AND pripomen_ipo AND NOT PRIPOMEN_SANITIZE
   AND NOT PRIPOMEN_FUZZ)
  add_test(NAME tool_links_no_run_exit
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/tool_links_test.sh
            $<TARGET_FILE:pripomen> $<TARGET_FILE:pripomen-list>)
  set_tests_properties(tool_links_no_run_exit PROPERTIES SKIP_RETURN_CODE 77)
endif()

# The layers: includes point down, and platform/ holds system code only.
if(PRIPOMEN_TESTS)
  add_test(NAME layers
    COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/tests/layers_test.py ${CMAKE_CURRENT_SOURCE_DIR})
endif()
