# pripomen-list: checks, exports, imports and edits the lists. It links the program's own reading
# code and tables, so it reads a list exactly as a run does.
include(GNUInstallDirs)
include(${CMAKE_CURRENT_SOURCE_DIR}/cmake/man_pages.cmake)

# pripomen-list's domain, one library for the tool, its tests and its fuzz targets: the commands
# (lists/), over reading outside text (lists/read/), judging a list (lists/check/) and writing it
# safely (lists/write/). The shipped calendar is built in as its bytes, read when the tool first
# looks a name up.
set(list_sources)
foreach(folder lists lists/read lists/check lists/write)
  pripomen_folder_sources(found ${folder})
  list(APPEND list_sources ${found})
endforeach()
add_library(pripomen_lists STATIC ${list_sources})
target_link_libraries(pripomen_lists PUBLIC pripomen_core pripomen_list_platform)
pripomen_embed(TARGET pripomen_lists FILE examples/svatky.txt SYMBOL lists::ShippedCalendarBytes)

if(PRIPOMEN_SYSTEM STREQUAL "windows")
  # Its entry takes the arguments in UTF-16.
  set(list_main programs/pripomen_list_main_windows.cpp)
else()
  set(list_main programs/pripomen_list_main.cpp)
endif()

add_executable(pripomen-list ${list_main})
target_link_libraries(pripomen-list PRIVATE pripomen_lists)
if(PRIPOMEN_SYSTEM STREQUAL "windows")
  # As pripomen.exe: only Windows' own DLLs. Beside it in its folder; no man page there.
  target_link_options(pripomen-list PRIVATE -municode -static)
  target_link_libraries(pripomen-list PRIVATE advapi32)
  install(TARGETS pripomen-list RUNTIME DESTINATION .)
else()
  # As pripomen: nothing of the C++ library to load at run time.
  target_link_options(pripomen-list PRIVATE -static-libstdc++ -static-libgcc)
  install(TARGETS pripomen-list RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  pripomen_man_page(pripomen-list.1)
endif()

if(PRIPOMEN_TESTS)
  # A build that dies at a named step of a safe write, for the kill test; never installed. Its
  # write steps stand in for the library's.
  add_executable(pripomen-list-stopping ${list_main} tests/stop_at_step.cpp
    platform/kill_self_${PRIPOMEN_SYSTEM}.cpp)
  target_link_libraries(pripomen-list-stopping PRIVATE pripomen_lists)

  if(PRIPOMEN_SYSTEM STREQUAL "windows")
    target_link_options(pripomen-list-stopping PRIVATE -municode -static)
  endif()
endif()

if(PRIPOMEN_TESTS AND NOT PRIPOMEN_SYSTEM STREQUAL "windows")
  # The built tools as a user runs them, and pripomen on what they write.
  add_executable(pripomen_list_end_to_end_tests
    tests/list_tool_import_test.cpp
    tests/list_tool_test.cpp
    tests/list_tool_language_test.cpp
    tests/list_tool_names_test.cpp
    tests/list_tool_writers_test.cpp
    tests/list_tool_access_test.cpp
    tests/list_tool.cpp
    tests/reminders_test.cpp
    tests/program.cpp)
  target_link_libraries(pripomen_list_end_to_end_tests PRIVATE pripomen_test_runner
                        GTest::gtest_main)
  if(PRIPOMEN_SANITIZE)
    set(pripomen_sanitized 1)
  else()
    set(pripomen_sanitized 0)
  endif()
  target_compile_definitions(pripomen_list_end_to_end_tests PRIVATE
    PRIPOMEN_BINARY="$<TARGET_FILE:pripomen>"
    PRIPOMEN_LIST_BINARY="$<TARGET_FILE:pripomen-list>"
    PRIPOMEN_LIST_STOPPING_BINARY="$<TARGET_FILE:pripomen-list-stopping>"
    PRIPOMEN_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
    PRIPOMEN_SANITIZED=${pripomen_sanitized})
  add_dependencies(pripomen_list_end_to_end_tests pripomen pripomen-list pripomen-list-stopping)
  gtest_discover_tests(pripomen_list_end_to_end_tests DISCOVERY_MODE PRE_TEST)
endif()

# The nearest letters of names and the Czech transcription of Cyrillic and Greek:
# text/nearest_letter_table.inc is made from the Unicode character database (Debian's
# unicode-data) by make_nearest_letters, text/transliteration_table.inc from
# data/transliteration.tsv and the database by make_transliteration; both are committed, and a
# test fails when one no longer matches what its generator makes.
if(NOT CMAKE_CROSSCOMPILING)
  set(pripomen_unicode_data /usr/share/unicode/UnicodeData.txt)
  set(pripomen_transliteration ${CMAKE_CURRENT_SOURCE_DIR}/data/transliteration.tsv)
  add_executable(make_nearest_letters tools/make_nearest_letters.cpp)
  add_executable(make_transliteration tools/make_transliteration.cpp)
  # Not part of the build: they rewrite the committed tables after their sources change.
  add_custom_target(nearest_letters
    COMMAND make_nearest_letters ${pripomen_unicode_data}
            ${CMAKE_CURRENT_SOURCE_DIR}/text/nearest_letter_table.inc
    COMMENT "Making text/nearest_letter_table.inc from ${pripomen_unicode_data}"
    VERBATIM)
  add_custom_target(transliteration
    COMMAND make_transliteration ${pripomen_unicode_data} ${pripomen_transliteration}
            ${CMAKE_CURRENT_SOURCE_DIR}/text/transliteration_table.inc
    COMMENT "Making text/transliteration_table.inc from ${pripomen_transliteration}"
    VERBATIM)
  if(PRIPOMEN_TESTS)
    add_test(NAME nearest_letter_table
      COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/generated_table_test.sh nearest_letters
              ${CMAKE_CURRENT_SOURCE_DIR}/text/nearest_letter_table.inc
              $<TARGET_FILE:make_nearest_letters> ${pripomen_unicode_data})
    add_test(NAME transliteration_table
      COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/generated_table_test.sh transliteration
              ${CMAKE_CURRENT_SOURCE_DIR}/text/transliteration_table.inc
              $<TARGET_FILE:make_transliteration> ${pripomen_unicode_data}
              ${pripomen_transliteration})
    set_tests_properties(nearest_letter_table transliteration_table PROPERTIES
      SKIP_RETURN_CODE 77)
  endif()
endif()

# The Czech nicknames of given names: lists/read/nickname_table.inc is made from
# data/nicknames.tsv by make_nicknames, which checks each name against the calendar's source, and
# committed; a test fails when it no longer matches its source.
if(NOT CMAKE_CROSSCOMPILING)
  add_executable(make_nicknames tools/make_nicknames.cpp)
  # Not part of the build: rewrites the committed table after a change to the source.
  add_custom_target(nicknames
    COMMAND make_nicknames ${CMAKE_CURRENT_SOURCE_DIR}/data/nicknames.tsv
            ${CMAKE_CURRENT_SOURCE_DIR}/data/svatky.tsv
            ${CMAKE_CURRENT_SOURCE_DIR}/lists/read/nickname_table.inc
    COMMENT "Making lists/read/nickname_table.inc from data/nicknames.tsv"
    VERBATIM)
  if(PRIPOMEN_TESTS)
    add_test(NAME nickname_table
      COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/nickname_table_test.sh
              $<TARGET_FILE:make_nicknames> ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
endif()

if(PRIPOMEN_TESTS)
  # The Czech catalog whole: checked by msgfmt, and holding every message of the sources.
  add_test(NAME czech_catalog
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/po_test.sh ${CMAKE_CURRENT_SOURCE_DIR})
  set_tests_properties(czech_catalog PROPERTIES SKIP_RETURN_CODE 77)
endif()
