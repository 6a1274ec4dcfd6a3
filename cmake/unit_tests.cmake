# The unit tests of the libraries, beside the code they test: NAME_test.cpp in each folder (one
# named NAME_posix_test.cpp or NAME_windows_test.cpp is built on its system only), in two
# programs: the run's layers, and pripomen-list's with the text both share. The Linux build runs
# them as its tests; the Windows build's run under Wine, from the Linux build's tests
# (cmake/wine_tests.cmake).

add_executable(pripomen_unit_tests ${textcal_tests} ${runtime_tests} ${reminder_tests}
               ${platform_tests})
target_link_libraries(pripomen_unit_tests PRIVATE pripomen_core pripomen_test_fixtures
                      GTest::gtest_main)

set(list_unit_test_sources ${text_tests} ${list_platform_tests})
foreach(folder lists lists/read lists/check lists/write)
  pripomen_folder_tests(found ${folder})
  list(APPEND list_unit_test_sources ${found})
endforeach()
# Keeping a list's ACL is tested where the tool was built with libacl.
if(NOT pripomen_acl)
  list(REMOVE_ITEM list_unit_test_sources lists/write/keep_access_posix_test.cpp)
endif()
add_executable(pripomen_list_unit_tests ${list_unit_test_sources})
target_link_libraries(pripomen_list_unit_tests PRIVATE pripomen_lists pripomen_test_fixtures
                      GTest::gtest_main)

foreach(target pripomen_unit_tests pripomen_list_unit_tests)
  target_compile_definitions(${target} PRIVATE PRIPOMEN_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  if(PRIPOMEN_SYSTEM STREQUAL "windows")
    target_link_options(${target} PRIVATE -static)
  else()
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST)
  endif()
endforeach()
